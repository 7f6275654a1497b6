// The engine: the document, its commands and what the page shows of it, as
// WebAssembly (QuartaplotWeb.cpp, loaded by quartaplot.js as Quartaplot).
// Every call answers {ok: value} or {error: message}: an error inside the
// engine, or in reaching it, never escapes as an exception.

// A failed answer (a server's 404 page) is an error, never the file.
export function fetchFile(name) {
    return fetch(name).then(function (response) {
        if (!response.ok)
            throw new Error(name + ": " + response.status + " " + response.statusText);
        return response;
    });
}

export async function startEngine() {
    const qp = await Quartaplot();
    return {
        // The export Name with Args (strings, numbers, booleans as 0 or 1).
        call(name, ...args) {
            try {
                const types = args.map(arg => typeof arg === "string" ? "string" : "number");
                return JSON.parse(qp.ccall(name, "string", types, args.map(arg => typeof arg === "boolean" ? +arg : arg)));
            } catch (error) {
                return {error: String(error && error.message || error)};
            }
        },
        // Length bytes of the engine's memory from Address, as a view
        // (valid until the next call) or a copy.
        view: (address, length) => new Uint8ClampedArray(qp.HEAPU8.buffer, address, length),
        copy: (address, length) => qp.HEAPU8.slice(address, address + length),
        files: qp.FS,
    };
}

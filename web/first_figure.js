// The page's first figure (the built-in data set imported, as the page
// starts) drawn by the page's own engine at build time, as PNG: the page
// shows it while the engine loads. Usage: node first_figure.js ENGINE.js
// SAMPLES PNG
"use strict";
const fs = require("fs");
const [engineFile, samplesFile, pngFile] = process.argv.slice(2);
require(engineFile)({wasmBinary: fs.readFileSync(engineFile.replace(/\.js$/, ".wasm"))}).then(function (engine) {
    const call = (name, types, args) => {
        const answer = JSON.parse(engine.ccall(name, "string", types, args));
        if ("error" in answer)
            throw new Error(name + ": " + answer.error);
        return answer.ok;
    };
    call("qp_import", ["string", "number", "number"], [fs.readFileSync(samplesFile, "utf8"), 1, 0]);
    const png = call("qp_file", ["string"], ["png"]);
    fs.writeFileSync(pngFile, engine.HEAPU8.slice(png.address, png.address + png.length));
}).catch(function (error) {
    console.error("first_figure.js: " + error.message);
    process.exit(1);
});

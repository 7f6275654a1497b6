"use strict";
// The page: the window's commands over the WebAssembly build of the core,
// the figure and the reports (QuartaplotWeb.cpp).
Quartaplot().then(function (qp) {
    const call = (name, types, args) => qp.ccall(name, types === null ? null : "string", types || [], args || []);
    const canvas = document.getElementById("figure");
    function show() {
        const width = qp.ccall("qp_width", "number"), height = qp.ccall("qp_height", "number");
        const at = qp.ccall("qp_pixels", "number");
        canvas.width = width;
        canvas.height = height;
        const pixels = new Uint8ClampedArray(qp.HEAPU8.buffer, at, width * height * 4).slice();
        canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
    }
    fetch("builtin-samples.txt").then(r => r.text()).then(function (text) {
        call("qp_import", ["string", "number", "number"], [text, 1, 0]);
        show();
        document.body.dataset.ready = "1";
    });
    window.quartaplot = { qp: qp, call: call, show: show };
});

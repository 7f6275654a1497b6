"use strict";
// The page: the window's menus, panel, grid, figure and screens over the
// WebAssembly build of the core, the figure and the reports
// (QuartaplotWeb.cpp). Its texts are the window's: Japanese here, English
// from the window's own translation (quartaplot_en.ts).

// The engine, the built-in data set and the window's English are fetched
// at once; the help screens' texts and pictures after the first figure.
// Then the page asks the server for nothing more (but the whole font, when a
// name needs it), and the user's data never leave the browser.
// A failed answer (a server's 404 page) is an error, never the file.
const fetchFile = name => fetch(name).then(function (response) {
    if (!response.ok)
        throw new Error(name + ": " + response.status + " " + response.statusText);
    return response;
});
const fetchText = name => fetchFile(name).then(response => response.text());
const fetchPicture = name => fetchFile(name).then(response => response.blob()).then(blob => URL.createObjectURL(blob));
const starting = [Quartaplot(), fetchText("builtin-samples.txt"), fetchText("quartaplot_en.ts")];
Promise.all(starting).then(async function ([qp, builtin, translation]) {
    const $ = id => document.getElementById(id);
    const text = (name, types, args) => qp.ccall(name, "string", types || [], args || []);
    const number = (name, types, args) => qp.ccall(name, "number", types || [], args || []);
    const help = new Map(); // by file name, promises of the help screens' texts and pictures

    // The window's English, by its Japanese text.
    const english = new Map();
    const ts = new DOMParser().parseFromString(translation, "text/xml");
    for (const message of ts.querySelectorAll("message"))
        english.set(message.querySelector("source").textContent, message.querySelector("translation").textContent);
    let language = navigator.languages.find(l => /^(ja|en)/.test(l)) || "ja";
    language = language.startsWith("en") ? "en" : "ja";
    const tr = source => (language === "en" && english.get(source)) || source;

    // A menu text with its key marked by "&": the key underlined.
    function label(element, source) {
        const translated = tr(source);
        const at = translated.indexOf("&");
        element.textContent = "";
        if (at < 0 || at + 1 >= translated.length) {
            element.textContent = translated.replace("&", "");
            return;
        }
        const key = document.createElement("u");
        key.textContent = translated[at + 1];
        element.append(translated.slice(0, at), key, translated.slice(at + 2));
    }

    // --- the figure ---------------------------------------------------------

    const canvas = $("figure");
    let wholeFont = null; // fetched once a name needs it
    function showFigure() {
        const width = number("qp_width"), height = number("qp_height");
        // The engine's pixels put on the canvas as they are, uncopied.
        const pixels = new Uint8ClampedArray(qp.HEAPU8.buffer, number("qp_pixels"), width * height * 4);
        if (canvas.width !== width || canvas.height !== height)
            [canvas.width, canvas.height] = [width, height];
        canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
        // A name with a character the cut font lacks: the whole font, and
        // the figure again.
        if (!wholeFont && number("qp_font_lacks"))
            wholeFont = fetch("ipagp.ttf").then(function (response) {
                if (!response.ok)
                    throw new Error(response.statusText);
                return response.arrayBuffer();
            }).then(function (bytes) {
                qp.FS.writeFile(text("qp_font_file"), new Uint8Array(bytes));
                report(text("qp_reopen_font"));
                showFigure();
            }).catch(function () {
                wholeFont = null; // the cut font's missing glyph until a later figure fetches it
            });
    }
    function showGrid() {
        // The columns' names as the grid's captions, where an import named any.
        const names = JSON.parse(text("qp_names"));
        const head = $("grid").tHead;
        head.hidden = names.every(name => name === null);
        head.rows[0].textContent = "";
        for (const name of names)
            head.rows[0].append(Object.assign(document.createElement("th"), {textContent: name || ""}));
        const body = $("grid").tBodies[0];
        body.textContent = "";
        for (const row of JSON.parse(text("qp_grid"))) {
            const tr = body.insertRow();
            for (const cell of row)
                tr.insertCell().textContent = cell;
        }
        const notice = text("qp_import_notice");
        $("notice").textContent = notice;
        $("notice").hidden = notice === "";
    }
    // The window's error box: the message, with a full stop added when its
    // last character sorts after ".".
    function report(message) {
        if (message !== "")
            alert(message.slice(-1) > "." ? message + "." : message);
    }
    // A command of the engine, then the figure and the screens anew; returns
    // the error's message, or "".
    function run(name, types, args) {
        const message = text(name, types, args);
        showFigure();
        updateScreens();
        report(message);
        return message;
    }

    // --- the screens --------------------------------------------------------

    const screen = $("screen"), tables = $("tables"), panel = $("panel");
    let shown = null; // "usage", "methods", "tables", "worked"
    let workedColumn = 0, workedMethod = 0; // the worked example shown
    function showScreen(kind) {
        panel.hidden = true;
        tables.hidden = kind !== "tables";
        screen.hidden = kind === "tables";
        shown = kind;
        const suffix = language === "en" ? ".en" : "";
        if (kind === "usage" || kind === "methods")
            help.get((kind === "usage" ? "usage-help" : "method-help") + suffix + ".txt").then(function (helpText) {
                if (shown === kind)
                    screen.textContent = helpText;
            });
        else if (kind === "tables")
            help.get("reference-tables" + suffix + ".png").then(url => (tables.src = url));
        else if (kind === "comparison")
            showComparison();
        else if (kind === "worked")
            screen.textContent = "\n" + text("qp_worked_example", ["number", "number"], [workedColumn, workedMethod]) + "\n" +
                tr("  　　　　　　［閉じる］");
        screen.scrollTop = 0;
    }
    // The comparison, its differences in red and the method in use on white;
    // a click on a method's row opens that column's worked example by it.
    function showComparison() {
        const lines = JSON.parse(text("qp_comparison"));
        if (typeof lines === "string") {
            closeScreen();
            return report(lines);
        }
        screen.textContent = "";
        for (const line of lines) {
            const row = document.createElement("div");
            row.className = "line" + (line.current ? " current" : "");
            for (const [part, difference] of line.segments)
                row.append(difference ? Object.assign(document.createElement("span"), {className: "difference",
                                                                                        textContent: part}) : part);
            if (line.method)
                row.addEventListener("click", function (event) {
                    event.stopPropagation();
                    workedColumn = line.col;
                    workedMethod = line.method;
                    showScreen("worked");
                });
            screen.append(row);
        }
    }
    function closeScreen() {
        if (shown === "methods")
            return showScreen("tables");
        screen.hidden = tables.hidden = true;
        shown = null;
    }
    function updateScreens() {
        if (shown === "comparison")
            showComparison();
        if (shown === "worked")
            text("qp_worked_example", ["number", "number"], [workedColumn, workedMethod]) === "" ? closeScreen() : showScreen("worked");
    }
    screen.addEventListener("click", closeScreen);
    tables.addEventListener("click", closeScreen);
    function showPanel() {
        screen.hidden = tables.hidden = true;
        shown = null;
        panel.hidden = false;
        $("memo").focus();
    }

    // --- the commands -------------------------------------------------------

    let method = number("qp_method");
    let captions = false;
    const file = $("file");
    const commands = {
        new() {
            $("memo").value = "";
            qp.ccall("qp_new");
            showFigure();
            showGrid();
            showPanel();
        },
        open() { showPanel(); file.click(); },
        copy() {
            const bytes = fileBytes("png");
            navigator.clipboard.write([new ClipboardItem({"image/png": new Blob([bytes], {type: "image/png"})})])
                .catch(() => report(text("qp_clipboard_error")));
        },
        print() { printPage(); },
        data() { showPanel(); },
        direction() { run("qp_click", ["number"], [0]); },
        whiskers() { run("qp_click", ["number"], [1]); },
        captions() { captions = !captions; run("qp_set_captions", ["number"], [captions ? 1 : 0]); },
        usage() { showScreen("usage"); },
        methods() { showScreen("methods"); },
    };
    // What is printed: the figure as lines and text (its SVG), or, with a
    // worked example open, its text above the figure drawn by its method (a
    // handout); the browser's own print command prints the same.
    const printed = $("print");
    function fillPrint() {
        const handout = shown === "worked";
        const figure = text("qp_print_figure", ["number", "number"], handout ? [workedColumn, workedMethod] : [0, 0]);
        printed.textContent = "";
        if (handout) {
            const lines = text("qp_worked_example", ["number", "number"], [workedColumn, workedMethod]);
            const pre = Object.assign(document.createElement("pre"), {textContent: lines});
            // 100 half-width columns across the page, and 45 lines (or all
            // of them) in three fifths of its height, as the window prints.
            const rows = Math.max(45, lines.split("\n").length);
            pre.style.fontSize = "min(2vw, " + (60 / (rows * 1.2)).toFixed(4) + "vh)";
            printed.append(pre);
        }
        const svg = new DOMParser().parseFromString(figure, "image/svg+xml").documentElement;
        svg.setAttribute("preserveAspectRatio", "xMidYMin meet"); // at the top of what is left
        printed.append(document.importNode(svg, true));
    }
    window.addEventListener("beforeprint", fillPrint);
    async function printPage() {
        fillPrint();
        // The figure's font, the device's own IPA P Gothic or the page's.
        await document.fonts.load('16px "Quartaplot figure"', "0").catch(() => {});
        window.print();
    }
    function fileBytes(extension) {
        const at = number("qp_file", ["string"], [extension]);
        return qp.HEAPU8.slice(at, at + number("qp_file_length"));
    }
    function save(extension) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([fileBytes(extension)]));
        link.download = "figure." + extension;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }
    function setMethod(chosen) {
        method = workedMethod = chosen; // an open worked example turns to it
        run("qp_set_method", ["number"], [method]); // the menus show it when next opened
    }
    function setLanguage(code) {
        language = code;
        document.documentElement.lang = code;
        qp.ccall("qp_set_language", null, ["number"], [code === "en" ? 1 : 0]);
        buildMenus();
        // The window's texts, without the blanks that make room for its
        // controls: the page lays them out itself.
        for (const element of document.querySelectorAll("[data-text]"))
            element.textContent = tr(element.dataset.text).trim();
        showGrid();
        if (shown)
            showScreen(shown);
    }
    // The import button: a start column outside 1 to 4 becomes the nearest
    // of them, as the window's spin box keeps it; the panel stays open when
    // the import fails, so that the data can be mended.
    function importMemo() {
        const startColumn = Math.min(4, Math.max(1, Math.round(Number($("startcol").value)) || 1));
        $("startcol").value = startColumn;
        const message = run("qp_import", ["string", "number", "number"],
                            [$("memo").value, startColumn, $("skip").checked ? 1 : 0]);
        showGrid();
        if (message === "")
            panel.hidden = true;
    }
    $("import").addEventListener("click", importMemo);
    // A spreadsheet's cells pasted keep their columns, empty ones too.
    $("memo").addEventListener("paste", function (event) {
        const pasted = event.clipboardData.getData("text/plain");
        if (!pasted.includes("\t"))
            return;
        event.preventDefault();
        document.execCommand("insertText", false, text("qp_tab_cells", ["string"], [pasted]));
    });
    // A file opened or dropped: read as the window's open command reads one.
    // Written under its own name in a folder of its own, so that a message
    // names the file as the user knows it; the memo is kept when it cannot
    // be read.
    qp.FS.mkdir("/opened");
    qp.FS.chdir("/opened");
    async function openFile(chosen) {
        showPanel();
        const name = chosen.name.replace(/\//g, "_");
        qp.FS.writeFile(name, new Uint8Array(await chosen.arrayBuffer()));
        const read = JSON.parse(text("qp_read_file", ["string"], [name]));
        qp.FS.unlink(name);
        if (read.error !== undefined)
            return report(read.error);
        $("memo").value = read.text;
    }
    file.addEventListener("change", () => file.files.length && openFile(file.files[0]).then(() => (file.value = "")));
    document.addEventListener("dragover", event => event.preventDefault());
    document.addEventListener("drop", function (event) {
        event.preventDefault();
        if (event.dataTransfer.files.length)
            openFile(event.dataTransfer.files[0]);
    });
    // The figure: a left click (a tap) turns the boxes, a right click changes
    // the whiskers.
    canvas.addEventListener("click", () => commands.direction());
    canvas.addEventListener("contextmenu", event => { event.preventDefault(); commands.whiskers(); });

    // --- the menus ----------------------------------------------------------

    // The window's menus: [text, command or submenu, shortcut, state].
    function menus() {
        const types = JSON.parse(text("qp_image_types"));
        const methodItems = [];
        for (let m = 1; m <= number("qp_method_count"); ++m)
            methodItems.push({text: text("qp_method_item", ["number"], [m]), radio: m === method,
                              tip: text("qp_method_tip", ["number"], [m]), run: () => setMethod(m)});
        const columns = [1, 2, 3, 4].map(col => ({
            text: "&" + col + "列目", disabled: text("qp_worked_example", ["number", "number"], [col, method]) === "",
            run: () => { workedColumn = col; workedMethod = method; showScreen("worked"); }}));
        return [
            {text: "ファイル(&F)", items: [
                {text: "新規作成 (&New)", key: "Ctrl+N", run: commands.new},
                {text: "データを読む (&Open)", key: "Ctrl+O", run: commands.open},
                {text: "図を保存 (&Bitmap)", key: "Ctrl+B",
                 items: types.map(([extension, name]) => ({text: name + " (*." + extension + ")",
                                                           run: () => save(extension)}))},
                {text: "図をコピー (&Copy)", run: commands.copy},
                {text: "印刷 (&Print)", key: "Ctrl+P", run: commands.print}]},
            {text: "表示 (&V)", items: [
                {text: "入力エリア (&Data)", key: "Ctrl+E", run: commands.data},
                null,
                {text: "縦⇔横", run: commands.direction},
                {text: "ひげの範囲を変更", run: commands.whiskers},
                {text: "図に列名と方式を書く", check: captions, run: commands.captions},
                null,
                {text: "言語 (&L)", items: [
                    {text: "日本語", radio: language === "ja", run: () => setLanguage("ja")},
                    {text: "English", radio: language === "en", run: () => setLanguage("en")}]}]},
            {text: "計算方式(&E)", items: [...methodItems, null,
                {text: "6方式の比較", run: () => showScreen("comparison")},
                {text: "計算の手順(&W)", items: columns}]},
            {text: "ヘルプ (&H)", items: [
                {text: "使い方", run: commands.usage},
                {text: "計算方式", run: commands.methods}]},
        ];
    }
    const bar = $("menubar");
    const shortcuts = new Map();
    function closeMenus() {
        for (const open of bar.querySelectorAll(".menu.open"))
            open.classList.remove("open");
    }
    function buildItems(items) {
        const list = document.createElement("div");
        list.className = "items";
        list.setAttribute("role", "menu");
        for (const item of items) {
            if (item === null) {
                list.append(Object.assign(document.createElement("div"), {className: "separator"}));
                continue;
            }
            const element = document.createElement("div");
            element.className = "item" + (item.items ? " sub" : "") + (item.radio || item.check ? " checked" : "") +
                (item.check !== undefined ? " check" : "");
            element.tabIndex = 0;
            element.setAttribute("role", "menuitem");
            if (item.disabled)
                element.setAttribute("aria-disabled", "true");
            if (item.tip)
                element.title = item.tip;
            const name = document.createElement("span");
            label(name, item.text);
            element.append(name);
            if (item.key) {
                element.append(Object.assign(document.createElement("span"), {textContent: item.key}));
                // A submenu's key opens it (図を保存: its types, as the
                // window's key opens the save dialog).
                shortcuts.set(item.key, item.run || (() => openSubmenu(item.key)));
                element.dataset.key = item.key;
            }
            if (item.items) {
                element.append(buildItems(item.items));
                // A tap (or Enter) opens the submenu, as pointing at it does.
                element.addEventListener("click", function (event) {
                    event.stopPropagation();
                    for (const open of list.querySelectorAll(":scope > .item.open"))
                        if (open !== element)
                            open.classList.remove("open");
                    element.classList.toggle("open");
                });
            } else
                element.addEventListener("click", function (event) {
                    event.stopPropagation();
                    if (item.disabled)
                        return;
                    closeMenus();
                    item.run();
                });
            list.append(element);
        }
        return list;
    }
    // Made anew as a menu opens, so that its items show the state of now
    // (the columns that have a box, the method, the checks).
    function buildMenus() {
        bar.textContent = "";
        shortcuts.clear();
        menus().forEach(function (menu, index) {
            const element = document.createElement("div");
            element.className = "menu";
            const title = document.createElement("span");
            title.className = "title";
            label(title, menu.text);
            title.addEventListener("click", function (event) {
                event.stopPropagation();
                const open = element.classList.contains("open");
                buildMenus();
                if (!open)
                    bar.children[index].classList.add("open");
            });
            element.append(title, buildItems(menu.items));
            bar.append(element);
        });
    }
    function openSubmenu(key) {
        buildMenus();
        const item = bar.querySelector('.item[data-key="' + key + '"]');
        item.closest(".menu").classList.add("open");
        item.classList.add("open");
        item.querySelector(".item").focus();
    }
    document.addEventListener("click", closeMenus);
    // The menus by keyboard: Alt and a menu's underlined letter opens it;
    // the arrows move among its items and into and out of submenus; Enter
    // or the space bar chooses.
    function menuKey(event) {
        const focused = document.activeElement;
        if (event.altKey && !event.ctrlKey) {
            const title = [...bar.querySelectorAll(".menu > .title")].find(
                t => t.querySelector("u") && t.querySelector("u").textContent.toUpperCase() === event.key.toUpperCase());
            if (!title)
                return false;
            title.click();
            bar.querySelector(".menu.open > .items > .item").focus();
            return true;
        }
        if (!focused.matches("#menubar .item"))
            return false;
        const siblings = [...focused.parentElement.children].filter(e => e.matches(".item"));
        const at = siblings.indexOf(focused);
        const parent = focused.parentElement.parentElement; // the submenu's item, or the menu
        if (event.key === "Enter" || event.key === " ")
            focused.click();
        else if (event.key === "ArrowDown" || event.key === "ArrowUp")
            siblings[(at + (event.key === "ArrowDown" ? 1 : siblings.length - 1)) % siblings.length].focus();
        else if (event.key === "ArrowRight" && focused.matches(".sub")) {
            focused.classList.add("open");
            focused.querySelector(".item").focus();
        } else if (event.key === "ArrowLeft" && parent.matches(".item.sub")) {
            parent.classList.remove("open");
            parent.focus();
        } else
            return false;
        return true;
    }
    document.addEventListener("keydown", function (event) {
        if (event.key === "Escape") {
            closeMenus();
            if (shown)
                closeScreen();
            return;
        }
        if (menuKey(event))
            return event.preventDefault();
        const key = (event.ctrlKey || event.metaKey) && "Ctrl+" + event.key.toUpperCase();
        if (key && shortcuts.has(key)) {
            event.preventDefault();
            shortcuts.get(key)();
        }
    });

    // --- start: the built-in data set, as the window starts ------------------

    $("memo").value = builtin;
    setLanguage(language);
    importMemo();
    performance.mark("first-figure"); // for bench/web-start.py
    for (const name of ["usage-help.txt", "usage-help.en.txt", "method-help.txt", "method-help.en.txt"])
        help.set(name, fetchText(name));
    for (const name of ["reference-tables.png", "reference-tables.en.png"])
        help.set(name, fetchPicture(name));
    await Promise.all(help.values());
    document.body.dataset.ready = "1";
    // Offline once loaded, and installable (manifest.webmanifest): the
    // service worker after the page's first paint, which its install (every
    // file fetched again, the whole font too) would otherwise hold back.
    if ("serviceWorker" in navigator)
        requestAnimationFrame(() => setTimeout(() => navigator.serviceWorker.register("sw.js")));
    // For the tests and bench/web-start.py: the engine, and commands as the
    // menus and the figure run them.
    window.quartaplot = {qp, call: text, setMethod, importMemo, click: commands.direction};
}).catch(function (error) {
    // A file the page needs that did not come: said where the notice under
    // the grid is, and nothing else read.
    const notice = document.getElementById("notice");
    notice.textContent = "Quartaplot: " + error.message;
    notice.hidden = false;
});

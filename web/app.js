// The page: the window's panel, grid, figure, screens and menus over the
// engine (engine.js), which holds the document; this module shows what the
// engine holds and runs its commands, as the window does.
import {fetchFile, startEngine} from "./engine.js";
import {createMenus} from "./menus.js";
import "./memo.js";

const $ = id => document.getElementById(id);
const fetchText = name => fetchFile(name).then(response => response.text());
const fetchPicture = name => fetchFile(name).then(response => response.blob()).then(blob => URL.createObjectURL(blob));

// The window's error box, in the page: the message in a region that is read
// out, until OK (or Esc) closes it and gives the focus back.
const message = $("message");
let focusBefore = null;
function report(text) {
    // Over a dialog the box could not be reached: the dialog closes first.
    for (const dialog of document.querySelectorAll("dialog[open]"))
        dialog.close();
    if (message.hidden)
        focusBefore = document.activeElement;
    $("message-text").textContent = text;
    message.hidden = false;
    $("message-ok").focus();
}
function closeMessage() {
    message.hidden = true;
    if (focusBefore)
        focusBefore.focus();
}
$("message-ok").addEventListener("click", closeMessage);

// The engine and the built-in data set are fetched at once; the help
// screens' texts and pictures after the first figure. Then the page asks the
// server for nothing more (but the slices of the font that a name needs),
// and the user's data never leave the browser.
async function start() {
    const [engine, builtin] = await Promise.all([startEngine(), fetchText("builtin-samples.txt")]);
    const help = new Map(); // by file name, promises of the help screens' texts and pictures
    let language = navigator.languages.find(l => /^(ja|en)/.test(l)) || "ja";
    language = language.startsWith("en") ? "en" : "ja";
    let labels = {};

    // An engine call's value; its error is shown, and the value is undefined.
    function call(name, ...args) {
        const answer = engine.call(name, ...args);
        if ("error" in answer) {
            report(answer.error);
            return undefined;
        }
        return answer.ok;
    }

    // --- the figure ---------------------------------------------------------

    const canvas = $("figure");
    function showFigure() {
        const figure = call("qp_figure");
        if (figure === undefined)
            return;
        // The engine's pixels put on the canvas as they are, uncopied.
        const pixels = engine.view(figure.pixels, figure.width * figure.height * 4);
        if (canvas.width !== figure.width || canvas.height !== figure.height)
            [canvas.width, canvas.height] = [figure.width, figure.height];
        canvas.getContext("2d").putImageData(new ImageData(pixels, figure.width, figure.height), 0, 0);
        if (canvas.hidden) {
            $("first-figure")?.remove(); // gone already at a share link's start
            canvas.hidden = false;
        }
        showFigureText();
        if (figure.lacks.length)
            fetchSlices(figure.lacks);
    }
    // A name with characters the cut font lacks: the slices of the whole
    // font that hold them (slices.json: each one's first and last
    // character), each fetched once, then the figure again. A slice that
    // does not come leaves its characters' missing glyph until a later
    // figure asks for it again.
    const slices = new Map(); // by number, promises of slices added
    let sliceRanges = null;
    async function fetchSlices(characters) {
        sliceRanges = sliceRanges || fetchFile("fonts/slices.json").then(response => response.json());
        let ranges;
        try {
            ranges = await sliceRanges;
        } catch {
            sliceRanges = null; // asked again at the next figure
            return;
        }
        const numbers = new Set(characters.map(c => ranges.findIndex(([first, last]) => first <= c && c <= last)));
        const fetched = [...numbers].filter(number => number >= 0 && !slices.has(number)).map(function (number) {
            const name = "ipagp-" + String(number).padStart(2, "0") + ".ttf";
            const slice = fetchFile("fonts/" + name).then(response => response.arrayBuffer()).then(function (bytes) {
                engine.files.writeFile("/" + name, new Uint8Array(bytes));
                return !("error" in engine.call("qp_add_font", "/" + name));
            }).catch(function () {
                slices.delete(number); // asked for again by a later figure
                return false;
            });
            slices.set(number, slice);
            return slice;
        });
        // Drawn again once a slice is added (offline, none is: no figure
        // asks again until the user's next change).
        Promise.all(fetched).then(added => added.includes(true) && showFigure());
    }
    // The figure's numbers as a table, its caption the canvas's name; a
    // change said in the live region.
    function showFigureText() {
        const text = call("qp_figure_text");
        if (text === undefined)
            return;
        const table = $("figure-text");
        table.caption.textContent = text.caption;
        canvas.setAttribute("aria-label", text.caption);
        const cell = (kind, content) => Object.assign(document.createElement(kind), {textContent: content});
        table.tHead.rows[0].replaceChildren(...text.headings.map(heading => cell("th", heading)));
        table.tBodies[0].replaceChildren(...text.rows.map(function (row) {
            const line = document.createElement("tr");
            line.append(cell("th", row[0]), ...row.slice(1).map(field => cell("td", field)));
            line.firstChild.scope = "row";
            return line;
        }));
        if ($("figure-news").textContent !== text.announcement)
            $("figure-news").textContent = text.announcement;
    }
    function showSamples() {
        const samples = call("qp_samples");
        if (samples === undefined)
            return;
        // The columns' names as the grid's captions, where an import named any.
        const head = $("grid").tHead;
        head.hidden = samples.names.every(name => name === null);
        head.rows[0].textContent = "";
        for (const name of samples.names)
            head.rows[0].append(Object.assign(document.createElement("th"), {textContent: name || ""}));
        const body = $("grid").tBodies[0];
        body.textContent = "";
        for (const row of samples.rows) {
            const line = body.insertRow();
            for (const cell of row)
                line.insertCell().textContent = cell;
        }
        $("notice").textContent = samples.notice;
        $("notice").hidden = samples.notice === "";
    }
    // A command of the engine, then the figure and the screens anew; whether
    // it ran without an error.
    function run(name, ...args) {
        const answer = engine.call(name, ...args);
        showFigure();
        updateScreens();
        if ("error" in answer)
            report(answer.error);
        return !("error" in answer);
    }

    // --- the screens --------------------------------------------------------

    const screen = $("screen"), tables = $("tables"), panel = $("panel");
    let shown = null; // "usage", "methods", "tables", "comparison", "worked"
    // Where the focus was when a screen opened: it goes back there when the
    // screens close.
    let opener = null;
    // What had the focus before the menus took it, where a command of theirs
    // gives it back.
    let beforeMenus = null;
    document.addEventListener("focusin", function (event) {
        if (!event.target.closest("#menubar"))
            beforeMenus = event.target;
    });
    function focusOwner() {
        const focused = document.activeElement;
        // A click on a menu's title leaves the focus on the page itself.
        return !focused || focused === document.body || focused.closest("#menubar") ? beforeMenus : focused;
    }
    function rememberOpener() {
        opener = focusOwner();
    }
    function showScreen(kind) {
        if (shown === null)
            rememberOpener();
        panel.hidden = true;
        tables.hidden = kind !== "tables";
        screen.hidden = kind === "tables";
        shown = kind;
        const suffix = language === "en" ? ".en" : "";
        if (kind === "usage" || kind === "methods")
            help.get((kind === "usage" ? "usage-help" : "method-help") + suffix + ".txt").then(function (helpText) {
                // The page's touch screens first: what a long press does.
                if (shown === kind)
                    screen.textContent = kind === "usage" ? "\n  " + labels.LongPress + "\n" + helpText : helpText;
            });
        else if (kind === "tables")
            help.get("reference-tables" + suffix + ".png").then(url => (tables.src = url));
        else if (kind === "comparison")
            showComparison();
        else if (kind === "worked")
            showWorkedExample();
        screen.scrollTop = 0;
        // The screen takes the focus, so that the keys scroll it, and comes
        // into view where the page is taller than the screen.
        const view = kind === "tables" ? tables : screen;
        if (shown !== kind || !message.hidden)
            return; // closed again, or an error box holds the focus
        view.focus({preventScroll: true});
        view.scrollIntoView({block: "nearest"});
    }
    // The worked example the engine has chosen; closed when its column has
    // no box (any more).
    function showWorkedExample() {
        const text = call("qp_worked_example");
        if (typeof text !== "string")
            return closeScreen();
        screen.textContent = "\n" + text + "\n" + labels.Close;
    }
    function openWorkedExample(col, method) {
        if (call("qp_choose_worked_example", col, method) !== undefined)
            showScreen("worked");
    }
    // The comparison, its differences in red and the method in use on white;
    // a click on a method's row opens that column's worked example by it.
    function showComparison() {
        const lines = call("qp_comparison");
        if (lines === undefined)
            return closeScreen();
        screen.textContent = "";
        for (const line of lines) {
            const row = document.createElement("div");
            row.className = "line" + (line.current ? " current" : "");
            for (const [part, difference] of line.segments)
                row.append(difference ? Object.assign(document.createElement("span"), {className: "difference",
                                                                                        textContent: part}) : part);
            if (line.method) {
                // A row opens by a click, or by Enter or the space bar.
                row.tabIndex = 0;
                row.setAttribute("role", "button");
                row.addEventListener("click", function (event) {
                    event.stopPropagation();
                    openWorkedExample(line.col, line.method);
                });
                row.addEventListener("keydown", function (event) {
                    if (event.key !== "Enter" && event.key !== " ")
                        return;
                    event.preventDefault();
                    row.click();
                });
            }
            screen.append(row);
        }
    }
    function closeScreen() {
        if (shown === "methods")
            return showScreen("tables");
        screen.hidden = tables.hidden = true;
        shown = null;
        giveFocusBack();
    }
    function giveFocusBack() {
        if (!message.hidden)
            return; // the error box keeps it until OK
        if (opener && opener.isConnected && opener.offsetParent !== null)
            opener.focus();
        else if (document.activeElement)
            document.activeElement.blur();
        opener = null;
    }
    // Esc on the data entry panel: closed, its text kept.
    function closePanel() {
        panel.hidden = true;
        giveFocusBack();
    }
    function updateScreens() {
        if (shown === "comparison" || shown === "worked")
            showScreen(shown);
    }
    screen.addEventListener("click", closeScreen);
    tables.addEventListener("click", closeScreen);
    function showPanel() {
        if (shown === null && panel.hidden)
            rememberOpener();
        screen.hidden = tables.hidden = true;
        shown = null;
        panel.hidden = false;
        $("memo").focus();
    }

    // --- the commands -------------------------------------------------------

    const file = $("file");
    let menuState = null; // the engine's, as the menus were last made
    // The menus' commands by the window's names: an item's own, or its
    // group's, or for a column's item its menu's.
    const commands = {
        MenuNew() {
            $("memo").value = "";
            if (call("qp_new") === undefined)
                return;
            showFigure();
            showSamples();
            showPanel();
            showTable(call("qp_table", ""));
        },
        MenuOpen() { showPanel(); file.click(); },
        MenuCopy() {
            const bytes = fileBytes("png");
            if (bytes)
                navigator.clipboard.write([new ClipboardItem({"image/png": new Blob([bytes], {type: "image/png"})})])
                    .catch(() => call("qp_clipboard_error"));
        },
        MenuPrint() { printPage(); },
        MenuShare() { openDialog(share, showShare); },
        MenuQr() { openDialog(qr, showQr); },
        MenuNyuuryoku() { showPanel(); },
        MenuDirection() { run("qp_click", 0); },
        MenuHige() { run("qp_click", 1); },
        MenuMidashi() { run("qp_set_captions", !menuState.captions); },
        MethodGroup(item) { setMethod(item.tag); },
        LanguageGroup(item) { setLanguage(item.name === "MenuEnglish" ? "en" : "ja"); },
        MenuHikaku() { showScreen("comparison"); },
        MenuTejun(item) { openWorkedExample(item.tag, menuState.method); },
        MenuHelpHyouji() { showScreen("usage"); },
        MenuHelpHoushiki() { showScreen("methods"); },
    };
    const commandOf = item => commands[item.group || (item.tag ? item.parent : item.name)];
    const menus = createMenus($("menubar"), {
        items() {
            menuState = call("qp_state");
            return menuState && call("qp_menus");
        },
        // 図を保存: the image types, as the window's save dialog offers them.
        children: item => item.name === "MenuBmp" ? (call("qp_image_types") || []).map(
            ([extension, name]) => ({text: name + " (*." + extension + ")", run: () => save(extension)})) : null,
        checked(item) {
            if (item.kind === "check")
                return menuState.captions;
            if (item.group === "LanguageGroup")
                return item.name === (language === "en" ? "MenuEnglish" : "MenuJapanese");
            return item.tag === menuState.method;
        },
        disabled: item => item.parent === "MenuTejun" && !menuState.boxes[item.tag - 1],
        run: item => commandOf(item)(item),
    });
    // Every item of the window's menus has its command here (or, 図を保存,
    // its items): a new one cannot go missing from the page unnoticed.
    const missing = engine.call("qp_menus").ok.filter(
        item => item.kind !== "menu" && item.kind !== "separator" && item.name !== "MenuBmp" && !commandOf(item));
    if (missing.length)
        throw new Error("no command in the page for " + missing.map(item => item.name).join(", "));

    // What is printed: the figure as lines and text (its SVG), or, with a
    // worked example open, its text above the figure drawn by its method (a
    // handout); the browser's own print command prints the same.
    const printed = $("print");
    function fillPrint() {
        const handout = shown === "worked";
        const figure = call("qp_print_figure", handout);
        const lines = handout ? call("qp_worked_example") : "";
        const layout = call("qp_handout_layout");
        if (figure === undefined || lines === undefined || layout === undefined)
            return;
        printed.textContent = "";
        if (handout) {
            const pre = Object.assign(document.createElement("pre"), {textContent: lines});
            // As the window prints: so many half-width columns across the
            // page, and so many lines (or all of them) in a share of its
            // height.
            const rows = Math.max(layout.lines, lines.split("\n").length);
            pre.style.fontSize = "min(" + (200 / layout.columns).toFixed(4) + "vw, " +
                (100 * layout.textShare / (rows * layout.linePitch)).toFixed(4) + "vh)";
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
        const made = call("qp_file", extension);
        return made && engine.copy(made.address, made.length);
    }
    function save(extension) {
        const bytes = fileBytes(extension);
        if (bytes)
            download(bytes, "figure." + extension);
    }
    function download(bytes, name) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes]));
        link.download = name;
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }
    function setMethod(chosen) {
        run("qp_set_method", chosen); // an open worked example turns to it; the menus show it when next opened
    }
    function setLanguage(code) {
        if (call("qp_set_language", code === "en") === undefined)
            return;
        language = code;
        document.documentElement.lang = code;
        labels = call("qp_labels") || labels;
        menus.build();
        // The window's texts, without the blanks that make room for its
        // controls: the page lays them out itself.
        for (const element of document.querySelectorAll("[data-label]"))
            element.textContent = (labels[element.dataset.label] || "").trim();
        tables.alt = labels.Tables || "";
        showSamples();
        showTable(call("qp_table", $("memo").value));
        if (shown)
            showScreen(shown);
    }
    // A table's fields in the panel, each chosen as values, groups or not
    // used, with the groups to draw and what the import will make of them;
    // hidden for text that is no table, which is read from the start column.
    function showTable(table) {
        if (table === undefined)
            return;
        $("choice").hidden = table.fields.length === 0;
        $("startcol").disabled = table.fields.length > 0;
        $("import").disabled = table.fields.length > 0 && !table.ready;
        const body = $("fields").tBodies[0];
        body.textContent = "";
        table.fields.forEach(function (name, field) {
            const row = body.insertRow();
            const label = row.insertCell();
            label.textContent = `${field + 1}. ${name}`;
            label.id = `field-${field}`;
            const roles = document.createElement("select");
            roles.setAttribute("aria-labelledby", label.id);
            for (const role of ["Value", "Group", "Unused"])
                roles.append(new Option(labels[role], role));
            roles.selectedIndex = table.roles[field];
            roles.addEventListener("change", () => showTable(call("qp_choose_role", field, roles.selectedIndex)));
            row.insertCell().append(roles);
        });
        $("groups").hidden = table.groups.length === 0;
        $("group-list").textContent = "";
        for (const group of table.groups) {
            const tick = Object.assign(document.createElement("input"), {type: "checkbox", checked: table.ticked.includes(group)});
            tick.addEventListener("change", () => showTable(call("qp_tick_group", group, tick.checked)));
            const label = document.createElement("label");
            label.append(tick, group);
            $("group-list").append(label);
        }
        $("choice-text").textContent = table.text;
    }
    // Offered once the typing pauses.
    let tableTimer = 0;
    $("memo").addEventListener("input", function () {
        clearTimeout(tableTimer);
        tableTimer = setTimeout(() => showTable(call("qp_table", $("memo").value)), 200);
    });
    // The import button: a start column outside 1 to 4 becomes the nearest
    // of them, as the window's spin box keeps it; the panel stays open when
    // the import fails, so that the data can be mended.
    function startColumn() {
        const column = Math.min(4, Math.max(1, Math.round(Number($("startcol").value)) || 1));
        $("startcol").value = column;
        return column;
    }
    function importMemo() {
        const column = startColumn();
        clearTimeout(tableTimer);
        const imported = run("qp_import", $("memo").value, column, $("skip").checked);
        showTable(call("qp_table", $("memo").value));
        showSamples();
        if (imported)
            panel.hidden = true;
    }
    $("import").addEventListener("click", importMemo);
    // A spreadsheet's cells pasted keep their columns, empty ones too.
    $("memo").addEventListener("paste", function (event) {
        const pasted = event.clipboardData.getData("text/plain");
        if (!pasted.includes("\t"))
            return;
        event.preventDefault();
        const cells = call("qp_tab_cells", pasted);
        if (cells !== undefined)
            $("memo").replaceSelection(cells);
    });
    // A file opened or dropped: read as the window's open command reads one.
    // Written under its own name in a folder of its own, so that a message
    // names the file as the user knows it; the memo is kept when it cannot
    // be read.
    // A workbook stays there while its sheets are offered: another sheet
    // chosen is read from it.
    engine.files.mkdir("/opened");
    engine.files.chdir("/opened");
    let opened = null; // the name of the workbook whose sheets are offered
    function readFile(name, sheet) {
        const read = call("qp_read_file", name, sheet);
        if (read === undefined)
            return;
        $("memo").value = read.text;
        showTable(call("qp_table", read.text));
        const several = read.sheets.length > 1;
        $("sheets").hidden = !several;
        $("sheet").textContent = "";
        for (const [index, sheetName] of read.sheets.entries())
            $("sheet").append(new Option(sheetName, index, false, index === sheet));
        if (!several)
            engine.files.unlink(name);
        opened = several ? name : null;
    }
    async function openFile(chosen) {
        showPanel();
        if (opened)
            engine.files.unlink(opened);
        opened = null;
        $("sheets").hidden = true;
        const name = chosen.name.replace(/\//g, "_");
        engine.files.writeFile(name, new Uint8Array(await chosen.arrayBuffer()));
        readFile(name, 0);
        if (!opened && engine.files.analyzePath(name).exists)
            engine.files.unlink(name);
    }
    $("sheet").addEventListener("change", () => opened && readFile(opened, Number($("sheet").value)));
    file.addEventListener("change", () => file.files.length && openFile(file.files[0]).then(() => (file.value = "")));
    document.addEventListener("dragover", event => event.preventDefault());
    document.addEventListener("drop", function (event) {
        event.preventDefault();
        if (event.dataTransfer.files.length)
            openFile(event.dataTransfer.files[0]);
    });
    // The figure: a left click (a tap) turns the boxes, a right click changes
    // the whiskers, and so does a long press, a touch screen's right click
    // (held still for half a second): Safari gives no right click for it,
    // Chromium gives one, taken once, and the click after it is none.
    let touching = false, longPressed = false, pressTimer = 0, pressedAt = null;
    function longPress() {
        clearTimeout(pressTimer);
        if (!longPressed)
            commands.MenuHige();
        longPressed = true;
    }
    canvas.addEventListener("pointerdown", function (event) {
        longPressed = false;
        touching = event.pointerType === "touch";
        if (!touching)
            return;
        pressedAt = [event.clientX, event.clientY];
        pressTimer = setTimeout(longPress, 500);
    });
    canvas.addEventListener("pointermove", function (event) {
        if (touching && Math.hypot(event.clientX - pressedAt[0], event.clientY - pressedAt[1]) > 10)
            clearTimeout(pressTimer); // a swipe that scrolls the figure
    });
    for (const type of ["pointerup", "pointercancel"])
        canvas.addEventListener(type, function () {
            clearTimeout(pressTimer);
            touching = false;
        });
    canvas.addEventListener("click", () => longPressed || commands.MenuDirection());
    canvas.addEventListener("contextmenu", function (event) {
        event.preventDefault();
        touching ? longPress() : commands.MenuHige();
    });
    document.addEventListener("keydown", function (event) {
        if (document.querySelector("dialog[open]"))
            return; // a dialog's own keys: Esc closes it
        if (event.key === "Escape") {
            if (!message.hidden)
                return closeMessage();
            menus.close();
            if (shown)
                closeScreen();
            else if (!panel.hidden)
                closePanel();
            return;
        }
        if (message.hidden)
            menus.key(event);
    });

    // --- the share link -----------------------------------------------------

    // The page's address with the memo's text and the view in its fragment
    // (the engine's, as quartaplot-cli link makes it), and its QR code; the
    // screen in view is the one the link opens.
    const share = $("share"), qr = $("qr");
    let made = null; // the link last made, as the engine answered
    let dialogOpener = null;
    function openDialog(dialog, show) {
        const screenKind = {comparison: 1, worked: 2}[shown] || 0;
        made = call("qp_share_link", location.href.split("#")[0], $("memo").value, startColumn(), $("skip").checked,
                    screenKind);
        if (made === undefined)
            return;
        dialogOpener = focusOwner();
        show();
        dialog.showModal();
    }
    function showShare() {
        $("share-link").value = made.link;
        $("share-warning").hidden = Boolean(made.shows);
        $("share-status").textContent = "";
        requestAnimationFrame(() => $("share-link").select());
    }
    function showQr() {
        const code = made.code;
        $("qr-code").innerHTML = code ? code.svg : "";
        $("qr-link").textContent = made.link;
        $("qr-warning").hidden = Boolean(code && code.far);
        $("qr-warning").textContent = !code ? labels.QrNone : labels.QrTooFine.replace("%s", code.version);
        $("qr-png").disabled = $("qr-svg").disabled = !code;
    }
    // Closed, a dialog gives the focus back to where it was, or to the screen
    // in view.
    for (const dialog of [share, qr])
        dialog.addEventListener("close", function () {
            if (document.querySelector("dialog[open]") || !message.hidden)
                return; // another dialog, or the error box that closed it, has the focus
            const view = shown === "tables" ? tables : shown ? screen : null;
            const back = dialogOpener && dialogOpener.isConnected && dialogOpener.offsetParent !== null ? dialogOpener
                                                                                                        : view;
            if (back)
                back.focus({preventScroll: true});
            dialogOpener = null;
        });
    $("share-close").addEventListener("click", () => share.close());
    $("qr-close").addEventListener("click", () => qr.close());
    $("share-qr").addEventListener("click", function () {
        share.close();
        showQr();
        qr.showModal();
    });
    // The clipboard's API where the page is a secure context, else the
    // selected link copied as a browser copies a selection.
    $("share-copy").addEventListener("click", async function () {
        const field = $("share-link");
        let copied = false;
        try {
            await navigator.clipboard.writeText(field.value);
            copied = true;
        } catch {
            field.focus();
            field.select();
            copied = document.execCommand("copy");
        }
        if (copied)
            $("share-status").textContent = labels.LinkCopied;
        else
            call("qp_clipboard_error");
    });
    for (const extension of ["png", "svg"])
        $("qr-" + extension).addEventListener("click", function () {
            const file = call("qp_qr_file", extension);
            if (file)
                download(engine.copy(file.address, file.length), "quartaplot-link." + extension);
        });

    // A link opened: the memo, the panel and the figure as the link holds
    // them, and its screen; true when it could be read. A damaged one is
    // said, and nothing changes.
    function openLink(fragment) {
        const opened = call("qp_open_link", fragment);
        if (opened === undefined)
            return false;
        clearTimeout(tableTimer);
        $("memo").value = opened.text;
        $("startcol").value = opened.startCol;
        $("skip").checked = Boolean(opened.skip);
        showTable(call("qp_table", opened.text));
        showFigure();
        showSamples();
        panel.hidden = true;
        if (opened.screen)
            showScreen(opened.screen);
        else {
            screen.hidden = tables.hidden = true;
            shown = null;
        }
        if (opened.error) { // as a failed import leaves it: the panel open, to mend the data
            showPanel();
            report(opened.error);
        }
        return true;
    }
    // Another link pasted into the address bar of this page.
    window.addEventListener("hashchange", function () {
        if (location.hash.length <= 1)
            return;
        for (const dialog of [share, qr])
            dialog.close();
        if (!message.hidden) // an earlier link's message
            closeMessage();
        openLink(location.hash.slice(1));
    });

    // --- start: the built-in data set, as the window starts ------------------

    $("memo").value = builtin;
    setLanguage(language);
    // Or the data and the view of a share link.
    if (location.hash.length <= 1 || !openLink(location.hash.slice(1)))
        importMemo();
    performance.mark("first-figure"); // for bench/web-start.py
    for (const name of ["usage-help.txt", "usage-help.en.txt", "method-help.txt", "method-help.en.txt"])
        help.set(name, fetchText(name));
    for (const name of ["reference-tables.png", "reference-tables.en.png"])
        help.set(name, fetchPicture(name));
    // The figure's font for the print: its slices, each fetched only for the
    // characters printed (where the device lacks IPA P Gothic).
    document.head.append(Object.assign(document.createElement("link"), {rel: "stylesheet",
                                                                         href: "fonts/figure-font.css"}));
    await Promise.all(help.values());
    document.body.dataset.ready = "1";
    // Offline once loaded, and installable (manifest.webmanifest): the
    // service worker after the page's first paint, which its install (every
    // file fetched again) would otherwise hold back.
    if ("serviceWorker" in navigator)
        requestAnimationFrame(() => setTimeout(() => navigator.serviceWorker.register("sw.js",
                                                                                      {updateViaCache: "none"})));
    // For the tests and bench/web-start.py: the engine, and commands as the
    // menus and the figure run them.
    window.quartaplot = {engine, setMethod, importMemo, click: commands.MenuDirection};
}

// A file the page needs that did not come: said in the error box, and
// nothing else read.
start().catch(error => report("Quartaplot: " + error.message));

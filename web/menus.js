// The menu bar, from the menus' table the engine exports (the window's own):
// made anew as a menu opens, so that its items show the state of now (the
// columns that have a box, the method, the checks). By pointer, by tap and
// by keyboard: Alt and a menu's underlined letter, the arrows, Enter or the
// space bar, and the items' shortcuts.

// A menu text with its key marked by "&": the key underlined.
function label(element, text) {
    const at = text.indexOf("&");
    element.textContent = "";
    if (at < 0 || at + 1 >= text.length) {
        element.textContent = text.replace("&", "");
        return;
    }
    const key = document.createElement("u");
    key.textContent = text[at + 1];
    element.append(text.slice(0, at), key, text.slice(at + 2));
}

// Source: items() the table's items; children(item) the page's own items
// under an item ({text, run}: 図を保存's image types), else null;
// checked(item), disabled(item); run(item) its command.
export function createMenus(bar, source) {
    const shortcuts = new Map();

    // A menu or a submenu opened or closed, as it is shown and as a screen
    // reader hears it (a menu's title says it).
    function setOpen(element, open) {
        element.classList.toggle("open", open);
        (element.matches(".menu") ? element.firstChild : element).setAttribute("aria-expanded", String(open));
    }
    function close() {
        for (const open of bar.querySelectorAll(".open"))
            setOpen(open, false);
    }
    // The items of the menu Parent, from the table's Items; an item with its
    // own run is the page's.
    function itemList(items, parent) {
        const list = document.createElement("div");
        list.className = "items";
        list.setAttribute("role", "menu");
        for (const item of items.filter(item => item.parent === parent)) {
            if (item.kind === "separator")
                list.append(Object.assign(document.createElement("div"), {className: "separator"}));
            else
                list.append(itemElement(items, item));
        }
        return list;
    }
    function itemElement(items, item) {
        const element = document.createElement("div");
        const children = item.kind === "menu" || item.run ? null : source.children(item);
        const sub = item.kind === "menu" || children !== null;
        const checked = (item.kind === "radio" || item.kind === "check") && source.checked(item);
        element.className = "item" + (sub ? " sub" : "") + (checked ? " checked" : "") +
            (item.kind === "check" ? " check" : "");
        element.tabIndex = 0;
        // A method is one of a group, a check on or off: as a screen
        // reader announces them.
        element.setAttribute("role", item.kind === "radio" ? "menuitemradio"
                                     : item.kind === "check" ? "menuitemcheckbox" : "menuitem");
        if (item.kind === "radio" || item.kind === "check")
            element.setAttribute("aria-checked", String(Boolean(checked)));
        if (sub) {
            element.setAttribute("aria-haspopup", "menu");
            element.setAttribute("aria-expanded", "false");
        }
        const disabled = !sub && !item.run && source.disabled(item);
        if (disabled)
            element.setAttribute("aria-disabled", "true");
        if (item.tip)
            element.title = item.tip;
        const name = document.createElement("span");
        label(name, item.text);
        element.append(name);
        // A shortcut that browsers keep for themselves (a new window) works,
        // where one lets it through, but is not offered.
        if (item.shortcut && item.shortcut !== "Ctrl+N")
            element.append(Object.assign(document.createElement("span"), {textContent: item.shortcut}));
        if (item.shortcut) {
            // A submenu's key opens it (図を保存: its types, as the
            // window's key opens the save dialog).
            shortcuts.set(item.shortcut, sub ? () => openSubmenu(item.name) : () => source.run(item));
            element.dataset.name = item.name;
        }
        if (sub) {
            const own = children && children.map(child => ({...child, kind: "command", parent: item.name}));
            element.append(itemList(own || items, item.name));
            // A tap (or Enter) opens the submenu, as pointing at it does.
            element.addEventListener("click", function (event) {
                event.stopPropagation();
                for (const open of element.parentElement.querySelectorAll(":scope > .item.open"))
                    if (open !== element)
                        setOpen(open, false);
                setOpen(element, !element.classList.contains("open"));
            });
        } else
            element.addEventListener("click", function (event) {
                event.stopPropagation();
                if (disabled)
                    return;
                close();
                item.run ? item.run() : source.run(item);
            });
        return element;
    }
    // Whether the menus could be made; else they stay as they were, the
    // error shown.
    function build() {
        const items = source.items();
        if (items === undefined)
            return false;
        bar.textContent = "";
        shortcuts.clear();
        items.filter(item => item.parent === "").forEach(function (menu, index) {
            const element = document.createElement("div");
            element.className = "menu";
            const title = document.createElement("span");
            title.className = "title";
            title.setAttribute("role", "menuitem");
            title.setAttribute("aria-haspopup", "menu");
            title.setAttribute("aria-expanded", "false");
            label(title, menu.text);
            title.addEventListener("click", function (event) {
                event.stopPropagation();
                const open = element.classList.contains("open");
                if (build() && !open)
                    setOpen(bar.children[index], true);
            });
            element.append(title, itemList(items, menu.name));
            bar.append(element);
        });
        return true;
    }
    function openSubmenu(name) {
        if (!build())
            return;
        const item = bar.querySelector('.item[data-name="' + name + '"]');
        setOpen(item.closest(".menu"), true);
        setOpen(item, true);
        item.querySelector(".item").focus();
    }
    document.addEventListener("click", close);
    function menuKey(event) {
        const focused = document.activeElement;
        if (event.altKey && !event.ctrlKey) {
            // By the key's place (event.code): Option on a Mac or an iPad
            // keyboard makes another character of the letter.
            const letter = /^Key[A-Z]$/.test(event.code) ? event.code.slice(3) : event.key.toUpperCase();
            const title = [...bar.querySelectorAll(".menu > .title")].find(
                t => t.querySelector("u") && t.querySelector("u").textContent.toUpperCase() === letter);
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
            setOpen(focused, true);
            focused.querySelector(".item").focus();
        } else if (event.key === "ArrowLeft" && parent.matches(".item.sub")) {
            setOpen(parent, false);
            parent.focus();
        } else
            return false;
        return true;
    }
    // Whether the key was the menus'.
    function key(event) {
        if (menuKey(event)) {
            event.preventDefault();
            return true;
        }
        const pressed = (event.ctrlKey || event.metaKey) && "Ctrl+" + event.key.toUpperCase();
        if (!pressed || !shortcuts.has(pressed))
            return false;
        event.preventDefault();
        shortcuts.get(pressed)();
        return true;
    }
    return {build, close, key};
}

// The data entry memo: a text field that lays out only the lines in view,
// so that a file of half a million short lines opens at once (a browser's
// own text field lays out every line, 17 s for such a file). The text is a
// list of lines; the lines in view are drawn as they are, and the line of
// the caret is a real text field over its drawn line: typing, an input
// method, the caret, a selection within the line, cut, copy and paste are
// the browser's own there, and a screen reader reads that line. Moving
// between lines, selecting across them, joining them and undoing are this
// module's. As an element <quartaplot-memo>: its value, its input events
// and focus() as a text area has them.

const DeleteKeys = new Set(["Backspace", "Delete"]);
// The room above the first line and left of every line (style.css's 4px).
const Pad = 4;

class Memo extends HTMLElement {
    connectedCallback() {
        if (this.field)
            return;
        this.tabIndex = -1; // focused, it gives the focus to its field
        this.sizer = this.appendChild(Object.assign(document.createElement("div"), {className: "sizer"}));
        this.view = this.appendChild(Object.assign(document.createElement("div"), {className: "lines"}));
        this.field = this.appendChild(Object.assign(document.createElement("textarea"), {
            className: "field", spellcheck: false, wrap: "off", rows: 1}));
        this.field.setAttribute("autocomplete", "off");
        // The field is what a screen reader meets: named as the memo is.
        for (const name of ["aria-labelledby", "aria-label"])
            if (this.hasAttribute(name)) {
                this.field.setAttribute(name, this.getAttribute(name));
                this.removeAttribute(name);
            }
        this.lines = [""];
        this.anchor = this.head = {line: 0, col: 0};
        this.undone = [];
        this.done = [];
        this.goal = null; // the column that Up and Down keep
        this.composing = false;
        this.shown = ""; // the field's text as this module last set it
        this.addEventListener("focus", () => this.field.focus({preventScroll: true}));
        this.addEventListener("scroll", () => this.draw());
        this.addEventListener("mousedown", event => this.press(event));
        this.addEventListener("dblclick", event => this.selectWord(event));
        this.field.addEventListener("keydown", event => this.key(event));
        this.field.addEventListener("beforeinput", event => this.beforeInput(event));
        this.field.addEventListener("input", () => this.composing || this.typed());
        this.field.addEventListener("compositionstart", () => (this.composing = true));
        this.field.addEventListener("compositionend", () => {
            this.composing = false;
            this.typed();
        });
        this.field.addEventListener("copy", event => this.copy(event, false));
        this.field.addEventListener("cut", event => this.copy(event, true));
        new ResizeObserver(() => this.draw()).observe(this);
        this.measure();
        this.show();
    }

    get value() { return this.lines.join("\n"); }
    set value(text) {
        this.lines = String(text).replace(/\r\n?|\u2028|\u2029/g, "\n").split("\n");
        this.anchor = this.head = {line: 0, col: 0};
        this.done = [];
        this.undone = [];
        this.widest();
        this.scrollTop = this.scrollLeft = 0;
        this.show();
    }
    focus(options) { this.field.focus(options); }

    // --- positions ----------------------------------------------------------

    static before(a, b) { return a.line < b.line || (a.line === b.line && a.col < b.col); }
    start() { return Memo.before(this.head, this.anchor) ? this.head : this.anchor; }
    end() { return Memo.before(this.head, this.anchor) ? this.anchor : this.head; }
    empty() { return this.head.line === this.anchor.line && this.head.col === this.anchor.col; }
    oneLine() { return this.head.line === this.anchor.line; }
    text(from, to) {
        if (from.line === to.line)
            return this.lines[from.line].slice(from.col, to.col);
        return [this.lines[from.line].slice(from.col), ...this.lines.slice(from.line + 1, to.line),
                this.lines[to.line].slice(0, to.col)].join("\n");
    }
    clamp(position) {
        const line = Math.max(0, Math.min(this.lines.length - 1, position.line));
        return {line, col: Math.max(0, Math.min(this.lines[line].length, position.col))};
    }
    // The position a character (a cluster) or a word on from Position, over
    // a line's end to the next.
    step(position, forward, words) {
        const text = this.lines[position.line];
        if (forward ? position.col >= text.length : position.col <= 0) {
            const line = position.line + (forward ? 1 : -1);
            if (line < 0 || line >= this.lines.length)
                return position;
            return {line, col: forward ? 0 : this.lines[line].length};
        }
        // Clusters, or words (what lies between them is crossed with them).
        const parts = [...new Intl.Segmenter(undefined, {granularity: words ? "word" : "grapheme"}).segment(text)]
            .filter(part => !words || part.isWordLike);
        let col;
        if (forward) {
            const part = parts.find(p => p.index + p.segment.length > position.col);
            col = part ? part.index + part.segment.length : text.length;
        } else {
            const part = parts.reverse().find(p => p.index < position.col);
            col = part ? part.index : 0;
        }
        return {line: position.line, col};
    }

    // --- editing ------------------------------------------------------------

    // The text From..To replaced by Text, as one step that can be undone;
    // the caret after it.
    replace(from, to, text, typed = false) {
        const removed = this.text(from, to);
        if (removed === "" && text === "")
            return;
        const last = this.done[this.done.length - 1];
        const edit = {from, removed, text, before: [this.anchor, this.head]};
        this.apply(from, to, text);
        edit.after = [this.anchor, this.head];
        // Typing runs into one step; a line break is a step of its own.
        if (typed && last && last.typed && removed === "" && last.removed === "" && !text.includes("\n") &&
            !last.text.includes("\n") && last.after[1].line === from.line && last.after[1].col === from.col) {
            last.text += text;
            last.after = edit.after;
        } else {
            this.done.push(Object.assign(edit, {typed}));
        }
        this.undone = [];
    }
    apply(from, to, text) {
        const parts = text.split("\n");
        const head = this.lines[from.line].slice(0, from.col), tail = this.lines[to.line].slice(to.col);
        parts[0] = head + parts[0];
        const caret = {line: from.line + parts.length - 1, col: parts[parts.length - 1].length};
        parts[parts.length - 1] += tail;
        const wasWidest = this.widestLine >= from.line && this.widestLine <= to.line;
        // A text of many lines (a file pasted) is more than a call's arguments may be.
        if (parts.length < 10000)
            this.lines.splice(from.line, to.line - from.line + 1, ...parts);
        else
            this.lines = this.lines.slice(0, from.line).concat(parts, this.lines.slice(to.line + 1));
        this.anchor = this.head = caret;
        if (wasWidest || parts.some(part => part.length > this.lines[this.widestLine]?.length))
            this.widest();
        else if (this.widestLine > to.line)
            this.widestLine += parts.length - 1 - (to.line - from.line);
    }
    // Where From lies after Text replaced the text from From's line on.
    static endOf(from, text) {
        const parts = text.split("\n");
        return {line: from.line + parts.length - 1, col: (parts.length > 1 ? 0 : from.col) + parts[parts.length - 1].length};
    }
    history(back) {
        const edit = (back ? this.done : this.undone).pop();
        if (!edit)
            return;
        if (back)
            this.apply(edit.from, Memo.endOf(edit.from, edit.text), edit.removed);
        else
            this.apply(edit.from, Memo.endOf(edit.from, edit.removed), edit.text);
        [this.anchor, this.head] = back ? edit.before : edit.after;
        (back ? this.undone : this.done).push(edit);
        this.changed();
    }
    replaceSelection(text, typed = false) {
        this.replace(this.start(), this.end(), text.replace(/\r\n?|\u2028|\u2029/g, "\n"), typed);
        this.changed();
    }
    // An edit made here, not in the field: said as the field's would be.
    changed() {
        this.show();
        this.dispatchEvent(new Event("input", {bubbles: true}));
    }

    // What the field's own editing did to its text: the same to the memo's.
    typed() {
        const now = this.field.value;
        if (now === this.shown)
            return;
        if (!this.fieldHoldsLine) {
            this.replace(this.start(), this.end(), now, true);
        } else {
            let same = 0;
            while (same < now.length && same < this.shown.length && now[same] === this.shown[same])
                ++same;
            let sameEnd = 0;
            while (sameEnd < now.length - same && sameEnd < this.shown.length - same &&
                   now[now.length - 1 - sameEnd] === this.shown[this.shown.length - 1 - sameEnd])
                ++sameEnd;
            const line = this.head.line;
            this.replace({line, col: same}, {line, col: this.shown.length - sameEnd},
                         now.slice(same, now.length - sameEnd), true);
            // The field's caret, where the edit left it within the line.
            if (!now.slice(same, now.length - sameEnd).includes("\n"))
                this.anchor = this.head = {line, col: this.field.selectionEnd};
        }
        this.show();
    }
    beforeInput(event) {
        if (event.inputType === "historyUndo" || event.inputType === "historyRedo") {
            event.preventDefault();
            this.history(event.inputType === "historyUndo");
        }
    }
    copy(event, cut) {
        if (this.fieldHoldsLine || this.empty())
            return; // the field's own, within its line
        event.preventDefault();
        event.clipboardData.setData("text/plain", this.text(this.start(), this.end()));
        if (cut)
            this.replaceSelection("");
    }

    // --- keys and the mouse ---------------------------------------------------

    key(event) {
        const control = event.ctrlKey || event.metaKey;
        if (this.composing || event.altKey)
            return;
        const moves = {
            ArrowLeft: p => this.step(p, false, control), ArrowRight: p => this.step(p, true, control),
            ArrowUp: p => this.vertical(p, -1), ArrowDown: p => this.vertical(p, 1),
            PageUp: p => this.vertical(p, -this.page()), PageDown: p => this.vertical(p, this.page()),
            Home: p => control ? {line: 0, col: 0} : {line: p.line, col: 0},
            End: p => control ? this.clamp({line: Infinity, col: Infinity}) : {line: p.line, col: this.lines[p.line].length},
        };
        if (event.key in moves) {
            event.preventDefault();
            const vertical = ["ArrowUp", "ArrowDown", "PageUp", "PageDown"].includes(event.key);
            if (!vertical)
                this.goal = null;
            // Without Shift a selection collapses to its side.
            if (!event.shiftKey && !this.empty() && (event.key === "ArrowLeft" || event.key === "ArrowRight"))
                this.head = event.key === "ArrowLeft" ? this.start() : this.end();
            else
                this.head = moves[event.key](this.head);
            if (!event.shiftKey)
                this.anchor = this.head;
            return this.show();
        }
        if (control && (event.key === "a" || event.key === "A") && !event.shiftKey) {
            event.preventDefault();
            this.anchor = {line: 0, col: 0};
            this.head = this.clamp({line: Infinity, col: Infinity});
            return this.show();
        }
        if (control && (event.key === "z" || event.key === "Z" || event.key === "y")) {
            event.preventDefault();
            return this.history(event.key === "z" && !event.shiftKey);
        }
        if (DeleteKeys.has(event.key)) {
            // Within the field's line the field's own; across lines, or a
            // selection of lines, this module's.
            const back = event.key === "Backspace";
            const atEdge = back ? this.head.col === 0 : this.head.col === this.lines[this.head.line].length;
            if (!this.empty() && this.fieldHoldsLine)
                return;
            if (this.empty() && !atEdge)
                return;
            event.preventDefault();
            if (this.empty())
                this.head = this.step(this.head, !back, false);
            this.replaceSelection("");
        }
    }
    vertical(position, lines) {
        this.goal = this.goal ?? position.col;
        return this.clamp({line: position.line + lines, col: this.goal});
    }
    page() { return Math.max(1, Math.floor(this.clientHeight / this.lineHeight) - 1); }
    // The position under the pointer.
    at(event) {
        const box = this.getBoundingClientRect();
        const line = Math.floor((event.clientY - box.top - this.clientTop + this.scrollTop - Pad) / this.lineHeight);
        if (line < 0)
            return {line: 0, col: 0};
        if (line >= this.lines.length)
            return this.clamp({line: Infinity, col: Infinity});
        const drawn = this.view.querySelector(`[data-line="${line}"]`);
        return {line, col: drawn ? this.columnAt(drawn, event.clientX) : 0};
    }
    // The column of a drawn line nearest to X, by halves of characters (the
    // font has no kerning: a text's width is its characters').
    columnAt(drawn, x) {
        const text = this.lines[Number(drawn.dataset.line)];
        const offset = x - drawn.getBoundingClientRect().left;
        const width = col => this.context.measureText(text.slice(0, col)).width;
        let low = 0, high = text.length;
        while (low < high) {
            const middle = (low + high) >> 1;
            if ((width(middle) + width(middle + 1)) / 2 < offset)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    }
    press(event) {
        if (event.button !== 0 ||
            (event.target === this && (event.offsetX >= this.clientWidth || event.offsetY >= this.clientHeight)))
            return; // a scroll bar's
        event.preventDefault();
        this.field.focus({preventScroll: true});
        this.head = this.at(event);
        if (!event.shiftKey)
            this.anchor = this.head;
        this.goal = null;
        this.show();
        const drag = move => {
            this.head = this.at(move);
            this.show();
        };
        const release = () => {
            document.removeEventListener("mousemove", drag);
            document.removeEventListener("mouseup", release);
        };
        document.addEventListener("mousemove", drag);
        document.addEventListener("mouseup", release);
    }
    selectWord(event) {
        const position = this.at(event);
        const parts = new Intl.Segmenter(undefined, {granularity: "word"}).segment(this.lines[position.line]);
        const word = parts.containing(Math.min(position.col, Math.max(0, this.lines[position.line].length - 1)));
        if (!word)
            return;
        this.anchor = {line: position.line, col: word.index};
        this.head = {line: position.line, col: word.index + word.segment.length};
        this.show();
    }

    // --- drawing --------------------------------------------------------------

    // The line height and the width of text, from the memo's own style.
    measure() {
        const style = getComputedStyle(this);
        this.lineHeight = parseFloat(style.lineHeight) || 24;
        this.context = document.createElement("canvas").getContext("2d");
        this.context.font = [style.fontStyle, style.fontWeight, style.fontSize, style.fontFamily].join(" ");
        this.widest();
    }
    // The longest line (by characters), which gives the text its width.
    widest() {
        let widest = 0;
        for (let line = 1; line < this.lines.length; ++line)
            if (this.lines[line].length > this.lines[widest].length)
                widest = line;
        this.widestLine = widest;
    }
    // The field on the caret's line, holding it, its selection the memo's;
    // with a selection of several lines the field holds the selection
    // (short) and hides, and the lines show it.
    show() {
        this.fieldHoldsLine = this.oneLine();
        const field = this.field;
        const line = this.head.line;
        if (this.fieldHoldsLine) {
            this.shown = this.lines[line];
            field.value = this.shown;
            const [from, to] = [this.start().col, this.end().col];
            field.setSelectionRange(from, to, Memo.before(this.head, this.anchor) ? "backward" : "forward");
        } else {
            const selected = this.text(this.start(), this.end());
            this.shown = selected.length <= 10000 ? selected : "";
            field.value = this.shown;
            field.select();
        }
        this.reveal();
        this.draw();
    }
    // The caret scrolled into view.
    reveal() {
        const top = Pad + this.head.line * this.lineHeight;
        if (top < this.scrollTop)
            this.scrollTop = top;
        else if (top + this.lineHeight > this.scrollTop + this.clientHeight)
            this.scrollTop = top + this.lineHeight - this.clientHeight;
        const x = Pad + this.context.measureText(this.lines[this.head.line].slice(0, this.head.col)).width;
        if (x < this.scrollLeft)
            this.scrollLeft = Math.max(0, x - 40);
        else if (x + 2 > this.scrollLeft + this.clientWidth)
            this.scrollLeft = x + 40 - this.clientWidth;
    }
    draw() {
        if (!this.field)
            return;
        const width = this.context.measureText(this.lines[this.widestLine] || "").width + 2 * Pad + 40;
        this.sizer.style.height = this.lines.length * this.lineHeight + 2 * Pad + "px";
        this.sizer.style.width = width + "px";
        const first = Math.max(0, Math.floor((this.scrollTop - Pad) / this.lineHeight) - 5);
        const last = Math.min(this.lines.length, Math.ceil((this.scrollTop + this.clientHeight) / this.lineHeight) + 5);
        const [from, to] = [this.start(), this.end()];
        const drawn = [];
        for (let line = first; line < last; ++line) {
            const element = document.createElement("div");
            element.dataset.line = line;
            element.style.top = Pad + line * this.lineHeight + "px";
            const text = this.lines[line];
            // A selection of several lines, drawn; one within a line is the field's.
            if (!this.fieldHoldsLine && line >= from.line && line <= to.line) {
                const start = line === from.line ? from.col : 0, end = line === to.line ? to.col : text.length;
                element.append(text.slice(0, start), Object.assign(document.createElement("span"), {
                    className: "selected", textContent: text.slice(start, end) + (line < to.line ? " " : "")}),
                               text.slice(end));
            } else {
                element.textContent = text;
            }
            drawn.push(element);
        }
        this.view.replaceChildren(...drawn);
        const field = this.field;
        // Never hidden, which would take the focus from it.
        field.classList.toggle("away", !this.fieldHoldsLine);
        field.style.top = Pad + this.head.line * this.lineHeight + "px";
        field.style.width = width - Pad + "px";
    }
}

customElements.define("quartaplot-memo", Memo);

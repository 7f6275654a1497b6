#!/usr/bin/env python3
"""Writes workbooks made to hang, swell or be read wrong, each at most
100 KB, and times quartaplot-cli summary on each: wall time, the most
memory it held (max RSS) and what it said. Every one should be refused or
read within 0.5 s and 100 MB, with a message in the user's words; those
that come near a bound are made just within it.

    bench/hostile-workbooks.py QUARTAPLOT_CLI [FOLDER]

FOLDER keeps the files (for the page, or a fuzzer's seeds); a scratch
folder otherwise."""
import os
import subprocess
import sys
import tempfile
import time
import zipfile

CLI = sys.argv[1]

XLSX_RELS = ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
             '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
             'worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
XLSX_BOOK = ('<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
             'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
             '<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>')
SHEET = '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>%s</sheetData></worksheet>'
ODS = ('<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
       'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
       'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
       '%s</office:spreadsheet></office:body></office:document-content>')


def table(rows):
    return '<table:table table:name="T">%s</table:table>' % rows


def xlsx(sheet, **parts):
    files = {"xl/workbook.xml": XLSX_BOOK, "xl/_rels/workbook.xml.rels": XLSX_RELS,
             "xl/worksheets/sheet1.xml": SHEET % sheet}
    files.update(parts)
    return files


def ods(content):
    return {"content.xml": ODS % content}


CASES = [
    ("ods: a run of 4,000,000,000 spaces", ods(table(
        '<table:table-row><table:table-cell><text:p>1<text:s text:c="4000000000"/></text:p></table:table-cell>'
        '</table:table-row>'))),
    ("ods: 3,000 runs of 1,000,000 spaces", ods(table(
        '<table:table-row>' + '<table:table-cell><text:p><text:s text:c="1000000"/></text:p></table:table-cell>'
        * 3000 + '</table:table-row>'))),
    ("ods: a run of -1 spaces", ods(table(
        '<table:table-row><table:table-cell><text:p><text:s text:c="-1"/></text:p></table:table-cell>'
        '</table:table-row>'))),
    ("ods: a run of 2^63-1 spaces", ods(table(
        '<table:table-row><table:table-cell><text:p><text:s text:c="9223372036854775807"/></text:p>'
        '</table:table-cell></table:table-row>'))),
    ("ods: a cell repeated 0 times, its row 2^63-1 times", ods(table(
        '<table:table-row table:number-rows-repeated="9223372036854775807">'
        '<table:table-cell table:number-columns-repeated="0"><text:p>1</text:p></table:table-cell>'
        '</table:table-row>'))),
    ("ods: a cell repeated 2^62 times in 2^62 rows", ods(table(
        '<table:table-row table:number-rows-repeated="4611686018427387904">'
        '<table:table-cell table:number-columns-repeated="4611686018427387904"><text:p>1</text:p>'
        '</table:table-cell></table:table-row>'))),
    ("ods: 1,400,000 tables", ods('<table:table/>' * 1400000)),
    ("ods: a 60 MB office:value", ods(table(
        '<table:table-row><table:table-cell office:value-type="float" office:value="%s"/></table:table-row>'
        % ("1" * 60000000)))),
    ("xlsx: a 1 MB format code and 10,000 styles", xlsx(
        '<row r="1"><c r="A1" s="1"><v>1</v></c></row>',
        **{"xl/styles.xml": '<styleSheet><numFmts><numFmt numFmtId="164" formatCode="%s"/></numFmts><cellXfs>%s'
           '</cellXfs></styleSheet>' % ("0" * 1000000, '<xf numFmtId="164"/>' * 10000)})),
    ("xlsx: 13,000,000 shared strings", xlsx(
        '<row r="1"><c r="A1" t="s"><v>0</v></c></row>',
        **{"xl/sharedStrings.xml": "<sst>%s</sst>" % ("<si/>" * 13000000)})),
    ("xlsx: 800,000 shared strings, just within 4 MiB", xlsx(
        '<row r="1"><c r="A1" t="s"><v>0</v></c></row>',
        **{"xl/sharedStrings.xml": "<sst>%s</sst>" % ("<si/>" * 800000)})),
    ("xlsx: a 60 MB <v>", xlsx('<row r="1"><c r="A1"><v>%s</v></c></row>' % ("1" * 60000000))),
    ("xlsx: a 4,000,000 byte <v>", xlsx('<row r="1"><c r="A1"><v>%s</v></c></row>' % ("1" * 4000000))),
    ("xlsx: a 64 MiB part", xlsx('<row r="1"><c r="A1"><v>1</v></c></row>' + " " * (64 << 20))),
    ("xlsx: 4 MiB of empty cells", xlsx('<row>%s</row>' % ('<c s="1"/>' * 10) * 37500)),
    ("xlsx: XML nested 550,000 deep", xlsx("<a>" * 550000 + "</a>" * 550000)),
    ("xlsx: an element with 350,000 attributes", xlsx(
        '<row r="1" %s/>' % " ".join('a%d=""' % i for i in range(350000)))),
    ("xlsx: 70,000 cells of 10 attributes", xlsx(
        '<row>%s</row>' % ('<c a="" b="" d="" e="" f="" g="" h="" i="" j="" k=""/>' * 10) * 7000)),
    ("xlsx: 39,990 entries more", xlsx('<row r="1"><c r="A1"><v>1</v></c></row>',
                                       **{"e%d" % i: "" for i in range(39990)})),
    ("xlsx: a reference of 14 letters", xlsx(
        '<row r="1"><c r="A1"><v>1</v></c><c r="AAAAAAAAAAAAAA1"><v>1000</v></c></row>')),
    ("xlsx: row 0", xlsx('<row r="0"><c r="A0"><v>1</v></c></row>')),
    ("xlsx: row -1", xlsx('<row r="-1"><c><v>1</v></c></row>')),
    ("xlsx: row 10^11", xlsx('<row r="100000000000"><c><v>1</v></c></row>')),
    ("xlsx: a serial of 10^20 as a date", xlsx(
        '<row r="1"><c r="A1" s="1"><v>1E+20</v></c></row>',
        **{"xl/styles.xml": '<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>'})),
    ("xlsx: 2024-04-01 in format 31 (yyyy年m月d日)", xlsx(
        '<row r="1"><c r="A1" s="1"><v>45383</v></c></row>',
        **{"xl/styles.xml": '<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="31"/></cellXfs></styleSheet>'})),
]


def measure(path):
    """Seconds, the most memory held (KB) and what it said, at its best of three."""
    best = None
    for _ in range(3):
        start = time.perf_counter()
        run = subprocess.run(["/usr/bin/time", "-f", "%M", CLI, "summary", path], capture_output=True, text=True)
        seconds = time.perf_counter() - start
        *said, peak = run.stderr.strip().splitlines()
        said = "\n".join(said) or "read: " + run.stdout.split("\n")[3].strip()
        if best is None or seconds < best[0]:
            best = (seconds, int(peak), said.replace(path, "F").replace("quartaplot-cli: ", ""))
    return best


def main():
    folder = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp()
    os.makedirs(folder, exist_ok=True)
    _, own, _ = measure(os.path.join(os.path.dirname(__file__), "..", "resources", "builtin-samples.txt"))
    print("quartaplot-cli summary of the built-in data set: max RSS %d MB" % (own // 1024))
    print("| file | bytes | time | max RSS | what it says |\n| --- | --- | --- | --- | --- |")
    for index, (title, parts) in enumerate(CASES):
        path = os.path.join(folder, "hostile-%02d.%s" % (index, "ods" if "content.xml" in parts else "xlsx"))
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
            for name, text in parts.items():
                archive.writestr(name, text)
        seconds, peak, message = measure(path)
        print("| %s | %d | %.2f s | %d MB | %s |" % (title, os.path.getsize(path), seconds, peak // 1024,
                                                    message.splitlines()[0][:120]))


main()

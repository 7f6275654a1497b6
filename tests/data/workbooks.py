#!/usr/bin/python3
"""Writes workbook.xlsx (python3-openpyxl) and workbook.ods (python3-odf):
two sheets, a gradebook and one of dates, numbers, text to quote and a
cell far out, as spreadsheets save them; and workbook-1904.xlsx, a date in
a workbook of the 1904 date system."""
import datetime

import openpyxl
from odf.opendocument import OpenDocumentSpreadsheet
from odf.table import Table, TableCell, TableRow
from odf.text import P

SHEETS = [
    ("成績", [["組", "氏名", "数学"], ["1組", "青木", 70], ["1組", "上田", None], ["2組", "井上", "欠"],
              ["2組", "江藤", 65.5], [None, None, None]]),
    ("メモ", [["日付", "値", "言葉"], [datetime.date(2024, 4, 1), 0.1, "a, b"],
              [datetime.datetime(2024, 4, 1, 8, 30), 1e-7, 'say "hi"'], [], [None, None, None, None, True]]),
]

book = openpyxl.Workbook()
for index, (name, rows) in enumerate(SHEETS):
    sheet = book.active if index == 0 else book.create_sheet()
    sheet.title = name
    for row, values in enumerate(rows, 1):
        for col, value in enumerate(values, 1):
            if value is not None:
                sheet.cell(row, col, value)
book.save("workbook.xlsx")

# An old Mac workbook counts its dates from 1904.
mac = openpyxl.Workbook()
mac.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
mac.active.append(["日付"])
mac.active.append([datetime.date(2024, 4, 1)])
mac.save("workbook-1904.xlsx")


def cell(value):
    if value is None:
        return TableCell()
    if isinstance(value, bool):
        made = TableCell(valuetype="boolean", booleanvalue="true" if value else "false")
    elif isinstance(value, (int, float)):
        made = TableCell(valuetype="float", value=repr(value))
    elif isinstance(value, datetime.date):
        made = TableCell(valuetype="date", datevalue=value.isoformat())
    else:
        made = TableCell(valuetype="string")
    made.addElement(P(text=str(value)))
    return made


document = OpenDocumentSpreadsheet()
for name, rows in SHEETS:
    table = Table(name=name)
    for values in rows:
        row = TableRow()
        for value in values or [None]:
            row.addElement(cell(value))
        table.addElement(row)
    document.spreadsheet.addElement(table)
document.save("workbook.ods")

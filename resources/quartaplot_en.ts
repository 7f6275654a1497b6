<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>TFormMain</name>
    <message>
        <source>テキスト (*.txt)|*.txt|</source>
        <translation>Text (*.txt)|*.txt|</translation>
    </message>
    <message>
        <source>すべて (*.*)|*.*</source>
        <translation>All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>入力エリアのデータはどこにも保存されていません。
終了すると失われます。終了しますか？</source>
        <translation>The data in the data entry area is saved nowhere.
Quitting loses it. Quit?</translation>
    </message>
    <message>
        <source>標本を読み込む</source>
        <translation>Open samples</translation>
    </message>
    <message>
        <source>表(*.txt;*.csv;*.tsv;*.xlsx;*.ods)|*.txt;*.csv;*.tsv;*.xlsx;*.ods|すべて(*.*)|*.*</source>
        <translation>Tables (*.txt;*.csv;*.tsv;*.xlsx;*.ods)|*.txt;*.csv;*.tsv;*.xlsx;*.ods|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>図を保存する</source>
        <translation>Save the figure</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FormMain</name>
    <message>
        <source>標本</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>入力エリア</source>
        <translation>Data entry</translation>
    </message>
    <message>
        <source>入力が終了したらダブルクリックしてください</source>
        <translation>Double-click when you have finished entering the data</translation>
    </message>
    <message>
        <source> &#x3000;&#x3000;列目以降に</source>
        <translation> &#x3000;&#x3000;and after</translation>
    </message>
    <message>
        <source>取込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>数値でない欄を飛ばして読む</source>
        <translation>Skip fields that are not numbers</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>表示 (&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>言語 (&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>計算方式(&amp;E)</source>
        <translation>M&amp;ethod</translation>
    </message>
    <message>
        <source>計算の手順(&amp;W)</source>
        <translation>&amp;Worked example</translation>
    </message>
    <message>
        <source>ヘルプ (&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>新規作成 (&amp;New)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>データを読む (&amp;Open)</source>
        <translation>&amp;Open data...</translation>
    </message>
    <message>
        <source>図を保存 (&amp;Bitmap)</source>
        <translation>&amp;Save figure...</translation>
    </message>
    <message>
        <source>図をコピー (&amp;Copy)</source>
        <translation>&amp;Copy figure</translation>
    </message>
    <message>
        <source>印刷 (&amp;Print)</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>終了 (e&amp;Xit)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>入力エリア (&amp;Data)</source>
        <translation>&amp;Data entry</translation>
    </message>
    <message>
        <source>縦⇔横</source>
        <translation>Vertical ⇔ horizontal</translation>
    </message>
    <message>
        <source>ひげの範囲を変更</source>
        <translation>Change the whiskers&apos; reach</translation>
    </message>
    <message>
        <source>図に列名と方式を書く</source>
        <translation>Write the column names and the method on the figure</translation>
    </message>
    <message>
        <source>6方式の比較</source>
        <translation>Compare the six methods</translation>
    </message>
    <message>
        <source>&amp;1列目</source>
        <translation>Column &amp;1</translation>
    </message>
    <message>
        <source>&amp;2列目</source>
        <translation>Column &amp;2</translation>
    </message>
    <message>
        <source>&amp;3列目</source>
        <translation>Column &amp;3</translation>
    </message>
    <message>
        <source>&amp;4列目</source>
        <translation>Column &amp;4</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>How to use</translation>
    </message>
    <message>
        <source>計算方式</source>
        <translation>Quartile methods</translation>
    </message>
</context>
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
        <source>テキスト(*.txt;*.csv)|*.txt;*.csv|すべて(*.*)|*.*</source>
        <translation>Text (*.txt;*.csv)|*.txt;*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>図を保存する</source>
        <translation>Save the figure</translation>
    </message>
    <message>
        <source>  &#x3000;&#x3000;&#x3000;&#x3000;&#x3000;&#x3000;［閉じる］</source>
        <translation>              [Close]</translation>
    </message>
</context>
</TS>

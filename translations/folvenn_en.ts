<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BookStore</name>
    <message>
        <source>书本文件“%1”已损坏：文件不完整（%2 字节）。</source>
        <translation>The book file “%1” is damaged: the file is cut short (%2 bytes).</translation>
    </message>
    <message>
        <source>打不开书本文件“%1”：它不是书本文件。</source>
        <translation>Cannot open the book file “%1”: it is not a book file.</translation>
    </message>
    <message>
        <source>打不开书本文件“%1”：它是空文件。</source>
        <translation>Cannot open the book file “%1”: it is empty.</translation>
    </message>
    <message>
        <source>书本文件“%1”已损坏：读不出它的表。</source>
        <translation>The book file “%1” is damaged: its tables cannot be read.</translation>
    </message>
    <message>
        <source>打不开书本文件“%1”：它不是书本文件，或书本密码不对。</source>
        <translation>Cannot open the book file “%1”: it is not a book file, or the book password is wrong.</translation>
    </message>
    <message>
        <source>找不到书本文件“%1”。</source>
        <translation>Cannot find the book file “%1”.</translation>
    </message>
    <message>
        <source>打不开书本文件“%1”：它不是书本文件或已损坏。</source>
        <translation>Cannot open the book file “%1”: it is not a book file, or it is damaged.</translation>
    </message>
    <message>
        <source>有同名文件！</source>
        <translation>A file of that name already exists!</translation>
    </message>
    <message>
        <source>不能建立书本文件“%1”：%2</source>
        <translation>Cannot create the book file “%1”: %2</translation>
    </message>
    <message>
        <source>不能写入书本文件“%1”：%2</source>
        <translation>Cannot write the book file “%1”: %2</translation>
    </message>
    <message>
        <source>书本文件“%1”已损坏：%2</source>
        <translation>The book file “%1” is damaged: %2</translation>
    </message>
    <message>
        <source>读不到 %1。</source>
        <translation>%1 cannot be read.</translation>
    </message>
    <message>
        <source>读不到编辑锁。</source>
        <translation>the edit lock cannot be read.</translation>
    </message>
    <message>
        <source>页数不对。</source>
        <translation>the page count is wrong.</translation>
    </message>
    <message>
        <source>没有页面表。</source>
        <translation>there is no page table.</translation>
    </message>
    <message>
        <source>页面读不出来。</source>
        <translation>the pages cannot be read.</translation>
    </message>
    <message>
        <source>没有第 %1 页。</source>
        <translation>there is no page %1.</translation>
    </message>
    <message>
        <source>第 %1 页读不出来。</source>
        <translation>page %1 cannot be read.</translation>
    </message>
    <message>
        <source>书名“%1”太长：书本文件名最多 %2 个字节（约 %3 个汉字）。</source>
        <translation>The book name “%1” is too long: a book file name has at most %2 bytes (about %3 Chinese characters).</translation>
    </message>
    <message>
        <source>路径“%1”太长：书本文件的完整路径最多 %2 个字节。</source>
        <translation>The path “%1” is too long: a book file&apos;s full path has at most %2 bytes.</translation>
    </message>
    <message>
        <source>正在排版（folvenn typeset）</source>
        <translation>is being typeset (folvenn typeset)</translation>
    </message>
    <message>
        <source>正在存入页面（folvenn pack）</source>
        <translation>is having pages stored (folvenn pack)</translation>
    </message>
    <message>
        <source>正在出版（folvenn publish）</source>
        <translation>is being published (folvenn publish)</translation>
    </message>
    <message>
        <source>已经在页面编辑器里打开了</source>
        <translation>is already open in the page editor</translation>
    </message>
    <message>
        <source>正在被另一个程序改动</source>
        <translation>is being changed by another program</translation>
    </message>
    <message>
        <source>《%1》%2，一本书一次只能由一个程序改动。请等它结束后再试，书本没有改动。</source>
        <translation>“%1” %2, and only one program at a time may change a book. Please try again when it is done; the book was not changed.</translation>
    </message>
    <message>
        <source>不能锁定“%1”（%2）。</source>
        <translation>Cannot lock “%1” (%2).</translation>
    </message>
    <message>
        <source>读不出书的编号（%1）</source>
        <translation>the book&apos;s number cannot be read (%1)</translation>
    </message>
    <message>
        <source>读不出表“%1”（%2）</source>
        <translation>the table “%1” cannot be read (%2)</translation>
    </message>
    <message>
        <source>读不出书本里的表（%1）</source>
        <translation>the book&apos;s tables cannot be read (%1)</translation>
    </message>
    <message>
        <source>不能保存书本文件“%1”：%2</source>
        <translation>Cannot save the book file “%1”: %2</translation>
    </message>
    <message>
        <source>书本文件“%1”是只读的，不能保存。</source>
        <translation>The book file “%1” is read-only and cannot be saved.</translation>
    </message>
    <message>
        <source>不能在“%1”里建立文件（%2）</source>
        <translation>cannot create a file in “%1” (%2)</translation>
    </message>
    <message>
        <source>书本已换成新的，但文件夹没能写入磁盘（%1）</source>
        <translation>the book was replaced, but its folder could not be written to disk (%1)</translation>
    </message>
    <message>
        <source>页数不对：%1</source>
        <translation>Wrong page count: %1</translation>
    </message>
    <message>
        <source>书只有第 0 到 %1 页，没有第 %2 页。</source>
        <translation>the book has only pages 0 to %1, not page %2.</translation>
    </message>
    <message>
        <source>第 %1 页是新加的页，却没有它的内容。</source>
        <translation>page %1 is a new page but has no content.</translation>
    </message>
    <message>
        <source>打不开“%1”（%2）</source>
        <translation>cannot open “%1” (%2)</translation>
    </message>
    <message>
        <source>书本已保存，但不能重新打开“%1”。</source>
        <translation>The book was saved, but “%1” cannot be opened again.</translation>
    </message>
    <message>
        <source>书本文件“%1”还没有恢复原样：下次打开时会自动恢复，请不要删除它旁边的“%2”。</source>
        <translation>The book file “%1” is not restored yet: it will be restored the next time it is opened. Please do not delete “%2” beside it.</translation>
    </message>
    <message>
        <source>书本文件“%1”没有打开。</source>
        <translation>The book file “%1” is not open.</translation>
    </message>
    <message>
        <source>这本书的文件夹里还有书本“%1”上次没有保存的改动。请先用“打开”打开“%1”，恢复或者丢弃这些改动，再看书。</source>
        <translation>This book&apos;s folder still holds unsaved changes of the book “%1”. Please open “%1” with “Open” first, restore or discard the changes, then read.</translation>
    </message>
    <message>
        <source>不能清空工作文件夹“%1”。</source>
        <translation>Cannot empty the work folder “%1”.</translation>
    </message>
    <message>
        <source>书本文件“%1”没有打开，不能保存。</source>
        <translation>The book file “%1” is not open and cannot be saved.</translation>
    </message>
    <message>
        <source>读不出页面上的文字（%1）</source>
        <translation>the words on the pages cannot be read (%1)</translation>
    </message>
    <message>
        <source>读不出第 %1 页上的文字（%2）</source>
        <translation>the words on page %1 cannot be read (%2)</translation>
    </message>
    <message>
        <source>书本文件</source>
        <translation>Book files</translation>
    </message>
    <message>
        <source>Flash 动画</source>
        <translation>Flash movies</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>文本文件</source>
        <translation>Text files</translation>
    </message>
    <message>
        <source>编辑文件</source>
        <translation>Edit files</translation>
    </message>
    <message>
        <source>文件不完整（%1 字节）。</source>
        <translation>the file is cut short (%1 bytes).</translation>
    </message>
    <message>
        <source>读不到 swf。</source>
        <translation>the swf cannot be read.</translation>
    </message>
    <message>
        <source>这个旧版书本文件已损坏，不能转换</source>
        <translation>This old book file is damaged and cannot be converted</translation>
    </message>
    <message>
        <source>找不到读旧版书本文件的程序 %1，请重新安装 Folvenn。</source>
        <translation>Cannot find %1, the program that reads old book files. Please reinstall Folvenn.</translation>
    </message>
    <message>
        <source>不能启动 %1：%2</source>
        <translation>Cannot start %1: %2</translation>
    </message>
    <message>
        <source>书本文件“%1”已建立，但文件夹没能写入磁盘（%2）</source>
        <translation>The book file “%1” was created, but its folder could not be written to disk (%2)</translation>
    </message>
    <message>
        <source>工作文件夹“%1”里的 %2 不是图片，不能当作页面恢复。Folvenn 没有动它们，请把它们移走后再打开这本书。</source>
        <translation>%2 in the work folder “%1” are not pictures and cannot be restored as pages. Folvenn left them alone; please move them away, then open the book again.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>……</source>
        <translation>…</translation>
    </message>
    <message>
        <source>书本文件已损坏：只存有 %1 页，缺少的第 %2 页已换成空白页。</source>
        <translation>The book file is damaged: it stores only %1 pages; the missing pages %2 are now blank.</translation>
    </message>
    <message>
        <source>书本文件已损坏：第 %1 页不是图片，已换成空白页。</source>
        <translation>The book file is damaged: pages %1 are not pictures and are now blank.</translation>
    </message>
    <message>
        <source>书本文件里多存了 %1 页，超出了书的页数：存储书本时这 %1 页不会保存。</source>
        <translation>The book file stores %1 pages beyond the book&apos;s page count: these %1 pages will not be kept when the book is saved.</translation>
    </message>
    <message>
        <source>第 %1 页的页面文件“%2”不是你自己的普通文件（比如是一个链接），书本没有保存。</source>
        <translation>The file “%2” of page %1 is not a plain file of yours (it may be a link); the book was not saved.</translation>
    </message>
    <message>
        <source>读不到第 %1 页的页面文件“%2”，书本没有保存。</source>
        <translation>Cannot read the file “%2” of page %1; the book was not saved.</translation>
    </message>
    <message>
        <source>书本没有保存。</source>
        <translation>The book was not saved.</translation>
    </message>
    <message>
        <source>页面文字文件“%1”不是你自己的普通文件（比如是一个链接）。</source>
        <translation>The page words file “%1” is not a plain file of yours (it may be a link).</translation>
    </message>
    <message>
        <source>读不到页面文字文件“%1”（%2）。</source>
        <translation>Cannot read the page words file “%1” (%2).</translation>
    </message>
    <message>
        <source>不能删除页面文字文件“%1”。</source>
        <translation>Cannot delete the page words file “%1”.</translation>
    </message>
    <message>
        <source>书本没有打开。</source>
        <translation>No book is open.</translation>
    </message>
    <message>
        <source>请输入出版书名！</source>
        <translation>Please enter a name for the published book!</translation>
    </message>
    <message>
        <source>出版书名“%1”不能用作文件名：请不要用 / 或 \。</source>
        <translation>The name “%1” cannot be a file name: please do not use / or \.</translation>
    </message>
    <message>
        <source>该书不允许编辑!</source>
        <translation>This book may not be edited!</translation>
    </message>
    <message>
        <source>不能建立文件夹“%1”。</source>
        <translation>Cannot create the folder “%1”.</translation>
    </message>
    <message>
        <source>“%1”不是文件夹，不能出版到那里。</source>
        <translation>“%1” is not a folder; cannot publish there.</translation>
    </message>
    <message>
        <source>不能写入文件夹“%1”（%2）</source>
        <translation>Cannot write into the folder “%1” (%2)</translation>
    </message>
    <message>
        <source>找不到程序带的模版书本文件 mhdzs。</source>
        <translation>Cannot find mhdzs, the template book that comes with the program.</translation>
    </message>
    <message>
        <source>不能建立工作文件夹“%1”。</source>
        <translation>Cannot create the work folder “%1”.</translation>
    </message>
    <message>
        <source>工作文件夹“%1”不是你自己的普通文件夹（比如是一个链接），Folvenn 不会用它，也不会动它。请把它移走后再打开这本书。</source>
        <translation>The work folder “%1” is not a plain folder of yours (it may be a link); Folvenn will neither use nor touch it. Please move it away, then open the book again.</translation>
    </message>
    <message>
        <source>工作文件夹里的“%1”不是你自己的普通文件（比如是一个链接），Folvenn 不会用它，也不会动它。请把它移走后再打开这本书。</source>
        <translation>“%1” in the work folder is not a plain file of yours (it may be a link); Folvenn will neither use nor touch it. Please move it away, then open the book again.</translation>
    </message>
    <message>
        <source>这个文件夹里有一本书正在编辑，同一个文件夹里的书一次只能编辑一本。</source>
        <translation>A book of this folder is being edited; the books of one folder are edited one at a time.</translation>
    </message>
    <message>
        <source>《%1》已经打开了，一本书不能同时打开两次。</source>
        <translation>“%1” is already open; a book cannot be open twice at once.</translation>
    </message>
    <message>
        <source>这个文件夹里的《%1》已经打开了，同一个文件夹里的书一次只能打开一本。</source>
        <translation>“%1” of this folder is already open; the books of one folder are opened one at a time.</translation>
    </message>
    <message>
        <source>这个文件夹里的《%1》正在编辑，同一个文件夹里的书一次只能编辑一本。</source>
        <translation>“%1” of this folder is being edited; the books of one folder are edited one at a time.</translation>
    </message>
    <message>
        <source>正在写入书本标识（folvenn export-epub）</source>
        <translation>is getting its identifier (folvenn export-epub)</translation>
    </message>
    <message>
        <source>正在转换（folvenn import）</source>
        <translation>is being converted (folvenn import)</translation>
    </message>
    <message>
        <source>文件夹|*</source>
        <translation>Folders|*</translation>
    </message>
    <message>
        <source>书本文件|*.gc</source>
        <translation>Book files|*.gc</translation>
    </message>
    <message>
        <source>JPEG 图片|*.jpg</source>
        <translation>JPEG pictures|*.jpg</translation>
    </message>
    <message>
        <source>编辑文件|*.bj</source>
        <translation>Edit files|*.bj</translation>
    </message>
</context>
<context>
    <name>ColourPickerWindow</name>
    <message>
        <source>从屏幕上选</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定返回</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>24位色</source>
        <translation>24-bit color</translation>
    </message>
    <message>
        <source>16位色</source>
        <translation>16-bit color</translation>
    </message>
    <message>
        <source>网页基本色</source>
        <translation>Web colors</translation>
    </message>
    <message>
        <source>渐变色</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>调色板</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>颜色对话框(&amp;D)...</source>
        <translation>Color &amp;Dialog...</translation>
    </message>
    <message>
        <source>通道:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>调色板(&amp;T) &gt;&gt;&gt;</source>
        <translation>Pale&amp;tte &gt;&gt;&gt;</translation>
    </message>
    <message>
        <source>调色板(&amp;T) &lt;&lt;&lt;</source>
        <translation>Pale&amp;tte &lt;&lt;&lt;</translation>
    </message>
</context>
<context>
    <name>Drawing</name>
    <message>
        <source>实心圆</source>
        <translation>Disc</translation>
    </message>
    <message>
        <source>空心圆</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>曲线</source>
        <translation>Curve</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>直线</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>矩形块</source>
        <translation>Filled Box</translation>
    </message>
    <message>
        <source>矩形框</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>三角</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>五角星</source>
        <translation>Star</translation>
    </message>
</context>
<context>
    <name>Editions</name>
    <message>
        <source>“%1”已经存在，没有写入。</source>
        <translation>“%1” already exists; nothing was written.</translation>
    </message>
    <message>
        <source>“%1”不是文件夹，没有写入。</source>
        <translation>“%1” is not a folder; nothing was written.</translation>
    </message>
    <message>
        <source>不能建立文件夹“%1”（%2）。</source>
        <translation>Cannot create the folder “%1” (%2).</translation>
    </message>
    <message>
        <source>不能写入文件：%1（%2）</source>
        <translation>Cannot write the file: %1 (%2)</translation>
    </message>
    <message>
        <source>读不到文件“%1”。</source>
        <translation>Cannot read the file “%1”.</translation>
    </message>
    <message>
        <source>不能替换“%1”（%2）。</source>
        <translation>Cannot replace “%1” (%2).</translation>
    </message>
    <message>
        <source>不能写入“%1”：%2（%3）</source>
        <translation>Cannot write “%1”: %2 (%3)</translation>
    </message>
    <message>
        <source>不能写入“%1”（%2）</source>
        <translation>Cannot write “%1” (%2)</translation>
    </message>
    <message>
        <source>写到一半出错</source>
        <translation>failed halfway through</translation>
    </message>
    <message>
        <source>第 %1 页不能存成 JPEG 图片（%2）。</source>
        <translation>Page %1 cannot be stored as a JPEG picture (%2).</translation>
    </message>
    <message>
        <source>“%1”不是语言代码（例如 zh-CN、en）。</source>
        <translation>“%1” is not a language code (such as zh-CN or en).</translation>
    </message>
    <message>
        <source>页边距 %1 毫米太大，纸上放不下图片。</source>
        <translation>A margin of %1 mm is too large: the picture does not fit on the paper.</translation>
    </message>
    <message>
        <source>不能生成 PDF：%1</source>
        <translation>Cannot make the PDF: %1</translation>
    </message>
    <message>
        <source>找不到网页版的阅读页（share/folvenn/web），请重新安装 Folvenn。</source>
        <translation>Cannot find the web edition&apos;s reader page (share/folvenn/web). Please reinstall Folvenn.</translation>
    </message>
</context>
<context>
    <name>FreeTextWindow</name>
    <message>
        <source>无间距多行印刷</source>
        <translation>Lines without Spacing</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>格子</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Import File</translation>
    </message>
    <message>
        <source>印字并下翻一页</source>
        <translation>Print and Turn Page</translation>
    </message>
    <message>
        <source>印字</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>印刷完毕！</source>
        <translation>Printed!</translation>
    </message>
</context>
<context>
    <name>HelpButton</name>
    <message>
        <source>帮助 · 使用说明</source>
        <translation>Help · How to Use</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>HelpPicture</name>
    <message>
        <source>开始窗口</source>
        <translation>Start window</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>用模版做一本新书</source>
        <translation>a new book</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开书本来编辑</source>
        <translation>edit a book</translation>
    </message>
    <message>
        <source>模版</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>修改新书的模版</source>
        <translation>edit the template</translation>
    </message>
    <message>
        <source>看书</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>在读书器里翻看</source>
        <translation>in the reader</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>结束程序</source>
        <translation>end the program</translation>
    </message>
    <message>
        <source>编辑窗口</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>上一页 · 下一页</source>
        <translation>Previous · Next</translation>
    </message>
    <message>
        <source>换一页来编辑</source>
        <translation>edit another page</translation>
    </message>
    <message>
        <source>单行 · 多行印刷</source>
        <translation>Line · Lines</translation>
    </message>
    <message>
        <source>把文字印到页上</source>
        <translation>print words</translation>
    </message>
    <message>
        <source>存储书本</source>
        <translation>Save Book</translation>
    </message>
    <message>
        <source>把改动存入书本</source>
        <translation>keep the changes</translation>
    </message>
    <message>
        <source>出版新书</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>书本连同读书器</source>
        <translation>with its reader</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>读书器</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>点页面 · 拖页角</source>
        <translation>Click · drag a corner</translation>
    </message>
    <message>
        <source>翻到下一页或上一页</source>
        <translation>turn the page</translation>
    </message>
    <message>
        <source>键盘和滚轮也能翻页</source>
        <translation>keys and wheel too</translation>
    </message>
    <message>
        <source>回到封面 · 翻到最后</source>
        <translation>cover · last page</translation>
    </message>
    <message>
        <source>打开书本文件</source>
        <translation>Open Book</translation>
    </message>
    <message>
        <source>另看一本书</source>
        <translation>read another book</translation>
    </message>
    <message>
        <source>重载</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>从封面重新看</source>
        <translation>from the cover</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>How to Use</translation>
    </message>
    <message>
        <source>Folvenn 图画电子书</source>
        <translation>Folvenn picture e-books</translation>
    </message>
    <message>
        <source>点击本图关闭</source>
        <translation>Click the picture to close it</translation>
    </message>
</context>
<context>
    <name>LineEditorWindow</name>
    <message>
        <source>编辑行</source>
        <translation>Edit Lines</translation>
    </message>
    <message>
        <source>字    号</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>字    体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字    色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>每行字节</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>总 行 数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>行前空格</source>
        <translation>Indent</translation>
    </message>
    <message>
        <source>行上空格</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>行    距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>导入txt文件</source>
        <translation>Import .txt File</translation>
    </message>
    <message>
        <source>印刷到当前页</source>
        <translation>Print on This Page</translation>
    </message>
    <message>
        <source>印刷到下一页</source>
        <translation>Print on Next</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>保存编辑文件</source>
        <translation>Save .bj</translation>
    </message>
    <message>
        <source>打开.bj文件</source>
        <translation>Open .bj</translation>
    </message>
    <message>
        <source>自动印刷</source>
        <translation>Auto Print</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>存储完毕！</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>文字已经印完了，按“清除”可以从头再印。</source>
        <translation>All the text is printed. Press “Clear” to print it again from the start.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在印刷第 %1 页</source>
        <translation>Printing page %1</translation>
    </message>
    <message>
        <source>%1“%2”不是可用的数，仍用 %3。</source>
        <translation>%1 “%2” is not a usable number; %3 is kept.</translation>
    </message>
    <message>
        <source>总行数</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>字号</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>行距“%1”不是可用的数，仍用 %2。</source>
        <translation>Spacing “%1” is not a usable number; %2 is kept.</translation>
    </message>
    <message>
        <source>第 %1 页有的行超出了页面右边，请改小字号或每行字节。</source>
        <translation>On page %1 a line runs past the right edge: please choose a smaller size or fewer bytes per line.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>MultiLinePanel</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>印字</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>文本太长：只载入了前 %1 行，其余 %2 行没有载入。</source>
        <translation>The text is too long: only its first %1 lines were loaded, the other %2 were not.</translation>
    </message>
</context>
<context>
    <name>PageEditor</name>
    <message>
        <source>有的页不能恢复成原来的样子，页面是现在显示的样子。</source>
        <translation>Some pages could not be restored; the pages are as shown now.</translation>
    </message>
    <message>
        <source>页数“%1”不对：请填写 0 到 32767 之间的整数。</source>
        <translation>The page count “%1” is wrong: please enter a whole number from 0 to 32767.</translation>
    </message>
    <message>
        <source>书本已经有 32768 页，不能再插入页。</source>
        <translation>The book already has 32768 pages; no more pages can be inserted.</translation>
    </message>
    <message>
        <source>不能读取图像：%1</source>
        <translation>Cannot read the picture: %1</translation>
    </message>
</context>
<context>
    <name>PageEditorWindow</name>
    <message>
        <source>印字</source>
        <translation>Page Editor</translation>
    </message>
    <message>
        <source>9.5厘米 × 12.3厘米</source>
        <translation>9.5 cm × 12.3 cm</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous Page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>确定页数</source>
        <translation>Set Pages</translation>
    </message>
    <message>
        <source>恢复当前页</source>
        <translation>Revert</translation>
    </message>
    <message>
        <source>存储书本</source>
        <translation>Save Book</translation>
    </message>
    <message>
        <source>当前页另存为</source>
        <translation>Save Page As...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>撤销（Ctrl+Z）</source>
        <translation>Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>重做（Ctrl+Y）</source>
        <translation>Redo (Ctrl+Y)</translation>
    </message>
    <message>
        <source>格子印刷</source>
        <translation>Grid Print</translation>
    </message>
    <message>
        <source>单行印刷</source>
        <translation>Line Print</translation>
    </message>
    <message>
        <source>有间距多行印刷</source>
        <translation>Lines with Spacing</translation>
    </message>
    <message>
        <source>无间距多行印刷</source>
        <translation>Lines without Spacing</translation>
    </message>
    <message>
        <source>格子</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>  调色板</source>
        <translation>  Palette</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>出版书名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>出版网页版</source>
        <translation>Web Edition</translation>
    </message>
    <message>
        <source>导出PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>出版EPUB</source>
        <translation>Export EPUB</translation>
    </message>
    <message>
        <source>出版新书</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>允许编辑</source>
        <translation>Allow Edits</translation>
    </message>
    <message>
        <source>当前页设成调色板色</source>
        <translation>Color This Page</translation>
    </message>
    <message>
        <source>所有页统一成调色板色</source>
        <translation>Color All Pages</translation>
    </message>
    <message>
        <source>当前页设成图片</source>
        <translation>Picture on This Page</translation>
    </message>
    <message>
        <source>所有页统一成图片</source>
        <translation>Picture on All Pages</translation>
    </message>
    <message>
        <source>在本页前面插入整页图片</source>
        <translation>Insert Picture Page</translation>
    </message>
    <message>
        <source>左侧装订线</source>
        <translation>Bind Left</translation>
    </message>
    <message>
        <source>右侧装订线</source>
        <translation>Bind Right</translation>
    </message>
    <message>
        <source>画图</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>调入图片</source>
        <translation>Picture...</translation>
    </message>
    <message>
        <source>印图</source>
        <translation>Stamp</translation>
    </message>
    <message>
        <source>不允许编辑</source>
        <translation>Lock Edits</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>保存完毕！</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>保存网页版</source>
        <translation>Save Web Edition</translation>
    </message>
    <message>
        <source>“%1”里已经有网页版，要换成这本书现在的样子吗？</source>
        <translation>“%1” already holds a web edition. Replace it with the book as it is now?</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>网页版已经写好：用浏览器打开“%1/index.html”。</source>
        <translation>The web edition is written: open “%1/index.html” in a browser.</translation>
    </message>
    <message>
        <source>PDF 文件|*.pdf</source>
        <translation>PDF files|*.pdf</translation>
    </message>
    <message>
        <source>PDF 已经写好：“%1”。</source>
        <translation>The PDF is written: “%1”.</translation>
    </message>
    <message>
        <source>EPUB 电子书|*.epub</source>
        <translation>EPUB e-books|*.epub</translation>
    </message>
    <message>
        <source>EPUB 电子书已经写好：“%1”。</source>
        <translation>The EPUB e-book is written: “%1”.</translation>
    </message>
    <message>
        <source>会把全部 %1 页换成 %2 页调色板色的页，要继续吗？</source>
        <translation>This replaces all %1 pages with %2 pages of the palette color. Continue?</translation>
    </message>
    <message>
        <source>已经把内页换成统一颜色的页！</source>
        <translation>The inner pages are now one color!</translation>
    </message>
    <message>
        <source>存储完毕！</source>
        <translation>Saved!</translation>
    </message>
    <message>
        <source>书本有没有保存的改动，要保存吗？</source>
        <translation>The book has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>会把全部 %1 页换成调色板色的页，要继续吗？</source>
        <translation>This replaces all %1 pages with pages of the palette color. Continue?</translation>
    </message>
    <message>
        <source>“%1”不是能读的图片，页面没有改变。</source>
        <translation>“%1” is not a readable picture; the page was not changed.</translation>
    </message>
    <message>
        <source>会把全部 %1 页换成这张图片，要继续吗？</source>
        <translation>This replaces all %1 pages with this picture. Continue?</translation>
    </message>
</context>
<context>
    <name>PageNumbers</name>
    <message>
        <source>封面</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>第 %1 页</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>PaletteColourPicker</name>
    <message>
        <source>选择颜色</source>
        <translation>Choose Color</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>不能写入文件：%1（%2）</source>
        <translation>Cannot write the file: %1 (%2)</translation>
    </message>
    <message>
        <source>不能读取文件：%1（%2）</source>
        <translation>Cannot read the file: %1 (%2)</translation>
    </message>
    <message>
        <source>找不到文件：%1</source>
        <translation>Cannot find the file: %1</translation>
    </message>
    <message>
        <source>不能读取图像：%1（%2）</source>
        <translation>Cannot read the picture: %1 (%2)</translation>
    </message>
    <message>
        <source>不能保存图像：%1（%2）</source>
        <translation>Cannot save the picture: %1 (%2)</translation>
    </message>
    <message>
        <source>不能保存这个图像：</source>
        <translation>Cannot save this picture: </translation>
    </message>
    <message>
        <source>纯文本文档</source>
        <translation>Plain text document</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>文件夹“%1”里没有 ye0.jpg。</source>
        <translation>The folder “%1” has no ye0.jpg.</translation>
    </message>
    <message>
        <source>文件夹“%1”里的页面超过了 32768 页。</source>
        <translation>The folder “%1” holds more than 32768 pages.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>……</source>
        <translation>…</translation>
    </message>
    <message>
        <source>文件夹“%1”里缺少 %2，书本没有改动。</source>
        <translation>The folder “%1” lacks %2; the book was not changed.</translation>
    </message>
    <message>
        <source>文件夹“%1”里的 %2 不是图片，书本没有改动。</source>
        <translation>%2 in the folder “%1” are not pictures; the book was not changed.</translation>
    </message>
    <message>
        <source>%1: “%2” is not a usable value</source>
        <translation>%1: “%2” is not a usable value</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>the work folder “%1” was left by a Folvenn editor that ended without saving and may hold unsaved pages: open the book in Folvenn to keep or discard them; nothing was changed</source>
        <translation>the work folder “%1” was left by a Folvenn editor that ended without saving and may hold unsaved pages: open the book in Folvenn to keep or discard them; nothing was changed</translation>
    </message>
    <message>
        <source>cannot remove the work folder “%1” left by an earlier run</source>
        <translation>cannot remove the work folder “%1” left by an earlier run</translation>
    </message>
    <message>
        <source>“%1” is not a book file (.gc)</source>
        <translation>“%1” is not a book file (.gc)</translation>
    </message>
    <message>
        <source>no text file “%1”</source>
        <translation>no text file “%1”</translation>
    </message>
    <message>
        <source>“%1”已经存在，没有写入（加 --force 可以替换它）。</source>
        <translation>“%1” already exists; nothing was written (add --force to replace it).</translation>
    </message>
    <message>
        <source>找不到书本文件“%1”。</source>
        <translation>Cannot find the book file “%1”.</translation>
    </message>
    <message>
        <source>“%1”已经是新的书本文件，不用转换。</source>
        <translation>“%1” is already a new book file; it needs no converting.</translation>
    </message>
    <message>
        <source>“%1”不是旧版书本文件。</source>
        <translation>“%1” is not an old book file.</translation>
    </message>
    <message>
        <source>这是旧版书本文件，要转换成新的书本文件吗？</source>
        <translation>This is an old book file. Convert it into a new book file?</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不能建立文件夹“%1”。</source>
        <translation>Cannot create the folder “%1”.</translation>
    </message>
    <message>
        <source>“%1”不是文件夹，没有写入。</source>
        <translation>“%1” is not a folder; nothing was written.</translation>
    </message>
    <message>
        <source>文件夹“%1”里已有页面文件和别的文件，没有写入：请换一个文件夹，或先删去其中的页面文件。</source>
        <translation>The folder “%1” already holds page files and other files; nothing was written. Please choose another folder, or delete its page files first.</translation>
    </message>
    <message>
        <source>这个文件夹里还有书本“%1”上次没有保存的改动。要留着它们，请先打开“%1”再保存；丢弃了就再也找不回来了。</source>
        <translation>This folder still holds unsaved changes of the book “%1”. To keep them, open “%1” first and save it; discarded, they are gone for good.</translation>
    </message>
    <message>
        <source>丢弃这些改动</source>
        <translation>Discard Changes</translation>
    </message>
    <message>
        <source>书本“%1”上次没有保存就关闭了。要恢复没有保存的改动吗？</source>
        <translation>The book “%1” was closed without saving last time. Restore the unsaved changes?</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>%1，第 %2 行：</source>
        <translation>%1, line %2: </translation>
    </message>
    <message>
        <source>Usage: folvenn                      open the start window
       folvenn BOOK.gc              open the book in the page editor
       folvenn new BOOK             make a new book from the template (adds .gc)
       folvenn info BOOK [--json]   page count, edit lock, program and page sizes
       folvenn extract BOOK DIR     write the pages as DIR/ye0.jpg, ye1.jpg, ... and the
                                    words printed on a page as DIR/ye&lt;n&gt;.json beside it
       folvenn pack BOOK DIR        store DIR/ye0.jpg ... yeN.jpg (and their .json words)
                                    as the pages
       folvenn text BOOK [--page N] [--json]
                                    the words printed on each page, in print order
       folvenn search BOOK WORDS... the lines holding all of the words, by page and line;
                                    exit code 0 when found, 1 when not
       folvenn import OLD.gc NEW.gc a book file of the old Windows program converted
                                    into a new book file NEW.gc; OLD.gc is only read
       folvenn export-html BOOK DIR [--title T] [--rtl]
                                    write the book&apos;s web edition into DIR (a new folder):
                                    open DIR/index.html in a browser, no server needed
       folvenn export-pdf BOOK OUT.pdf [--paper page|A4|A5] [--margin MM] [--title T]
                          [--lang L] [--rtl] [--linearize] [--force]
                                    write the book as one PDF: its pictures as stored,
                                    each page its size at 96 dpi or fitted on A4 or A5
                                    inside a margin (5 mm there, none on page paper);
                                    --linearize for fast web view, --force to replace
                                    an existing OUT.pdf
       folvenn export-epub BOOK OUT.epub [--title T] [--author A] [--language L] [--rtl]
                                    write the book as a fixed-layout EPUB 3: its pictures
                                    as stored, the words printed on them as text
       folvenn publish BOOK DIR --name NAME [--lock|--unlock]
                                    write DIR/NAME.gc and the reader program beside it;
                                    the copy gets the edit lock (--lock: no editing)
       folvenn typeset BOOK TEXT --from-page N [options]
                                    import TEXT as the line editor does, print it page
                                    after page from page N + 1 on, save the book and
                                    name the pages filled; pages with a line past
                                    their right edge are named on standard error
           --font NAME              font (%1)
           --size PT                font size in points (%2)
           --color VALUE            colour value R + 256G + 65536B, or #RRGGBB (%3)
           --bytes-per-line N       line width in GBK bytes for the import (%4)
           --lines-per-page N       lines on each page (%5)
           --leading-spaces N       spaces before every line (%6)
           --lines-above N          blank lines above the text (%7)
           --spacing F              gap under each line, times the size (%8)
       folvenn --version            show the version
       folvenn --help               show this text
Exit codes: 0 done, 1 failed (the reason on one line), 2 wrong arguments.
</source>
        <translation>Usage: folvenn                      open the start window
       folvenn BOOK.gc              open the book in the page editor
       folvenn new BOOK             make a new book from the template (adds .gc)
       folvenn info BOOK [--json]   page count, edit lock, program and page sizes
       folvenn extract BOOK DIR     write the pages as DIR/ye0.jpg, ye1.jpg, ... and the
                                    words printed on a page as DIR/ye&lt;n&gt;.json beside it
       folvenn pack BOOK DIR        store DIR/ye0.jpg ... yeN.jpg (and their .json words)
                                    as the pages
       folvenn text BOOK [--page N] [--json]
                                    the words printed on each page, in print order
       folvenn search BOOK WORDS... the lines holding all of the words, by page and line;
                                    exit code 0 when found, 1 when not
       folvenn import OLD.gc NEW.gc a book file of the old Windows program converted
                                    into a new book file NEW.gc; OLD.gc is only read
       folvenn export-html BOOK DIR [--title T] [--rtl]
                                    write the book&apos;s web edition into DIR (a new folder):
                                    open DIR/index.html in a browser, no server needed
       folvenn export-pdf BOOK OUT.pdf [--paper page|A4|A5] [--margin MM] [--title T]
                          [--lang L] [--rtl] [--linearize] [--force]
                                    write the book as one PDF: its pictures as stored,
                                    each page its size at 96 dpi or fitted on A4 or A5
                                    inside a margin (5 mm there, none on page paper);
                                    --linearize for fast web view, --force to replace
                                    an existing OUT.pdf
       folvenn export-epub BOOK OUT.epub [--title T] [--author A] [--language L] [--rtl]
                                    write the book as a fixed-layout EPUB 3: its pictures
                                    as stored, the words printed on them as text
       folvenn publish BOOK DIR --name NAME [--lock|--unlock]
                                    write DIR/NAME.gc and the reader program beside it;
                                    the copy gets the edit lock (--lock: no editing)
       folvenn typeset BOOK TEXT --from-page N [options]
                                    import TEXT as the line editor does, print it page
                                    after page from page N + 1 on, save the book and
                                    name the pages filled; pages with a line past
                                    their right edge are named on standard error
           --font NAME              font (%1)
           --size PT                font size in points (%2)
           --color VALUE            colour value R + 256G + 65536B, or #RRGGBB (%3)
           --bytes-per-line N       line width in GBK bytes for the import (%4)
           --lines-per-page N       lines on each page (%5)
           --leading-spaces N       spaces before every line (%6)
           --lines-above N          blank lines above the text (%7)
           --spacing F              gap under each line, times the size (%8)
       folvenn --version            show the version
       folvenn --help               show this text
Exit codes: 0 done, 1 failed (the reason on one line), 2 wrong arguments.
</translation>
    </message>
</context>
<context>
    <name>Reader</name>
    <message>
        <source>不能写页面文件“%1”。</source>
        <translation>Cannot write the page file “%1”.</translation>
    </message>
    <message>
        <source>没有找到书本文件（.gc）：请用“打开书本文件”选一本书。</source>
        <translation>No book file (.gc) found: please choose a book with “Open Book”.</translation>
    </message>
    <message>
        <source>不能清空读书器的工作文件夹“%1”。</source>
        <translation>Cannot empty the reader&apos;s work folder “%1”.</translation>
    </message>
    <message>
        <source>“%1”不是这本书的翻页动画。这台电脑上没有Flash播放器，不能放映别的swf文件。</source>
        <translation>“%1” is not this book&apos;s page-turning movie. This computer has no Flash player to show other swf files.</translation>
    </message>
    <message>
        <source>不认识字符集“%1”。</source>
        <translation>Unknown character set “%1”.</translation>
    </message>
    <message>
        <source>不能在“%1”里建立读书器的工作文件夹。</source>
        <translation>Cannot create the reader&apos;s work folder in “%1”.</translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1  %2</translation>
    </message>
</context>
<context>
    <name>ReaderBar</name>
    <message>
        <source>%1 / 共 %2 页</source>
        <translation>%1 / %2 pages</translation>
    </message>
    <message>
        <source>第 %1 页 / 共 %2 页</source>
        <translation>Page %1 / %2</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>从右往左</source>
        <translation>RTL</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>页码</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>输入页码或“封面”，按回车转到这一页</source>
        <translation>Type a page number or “Cover” and press Enter to go there</translation>
    </message>
    <message>
        <source>搜索书页上的文字 (Ctrl+F)</source>
        <translation>Search the words on the pages (Ctrl+F)</translation>
    </message>
    <message>
        <source>显示或隐藏缩略图 (T)</source>
        <translation>Show or hide the page thumbnails (T)</translation>
    </message>
    <message>
        <source>全屏 (F11)，按 Esc 退出</source>
        <translation>Full screen (F11); Esc to leave</translation>
    </message>
    <message>
        <source>从右往左翻页</source>
        <translation>Turn pages from right to left</translation>
    </message>
    <message>
        <source>接着读第 %1 页</source>
        <translation>Continue at page %1</translation>
    </message>
</context>
<context>
    <name>ReaderWindow</name>
    <message>
        <source>读书器</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>打开书本文件</source>
        <translation>Open Book</translation>
    </message>
    <message>
        <source>打开swf文件</source>
        <translation>Open swf</translation>
    </message>
    <message>
        <source>重载</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>输入要找的字词，按回车搜索；F3 下一处，Shift+F3 上一处，Esc 关闭</source>
        <translation>Type the words to find and press Enter; F3 next, Shift+F3 previous, Esc to close</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭搜索 (Esc)</source>
        <translation>Close the search (Esc)</translation>
    </message>
    <message>
        <source>正在读取页面上的文字…</source>
        <translation>Reading the words on the pages…</translation>
    </message>
    <message>
        <source>这本书的页面上没有可搜索的文字</source>
        <translation>This book&apos;s pages have no words to search</translation>
    </message>
    <message>
        <source>以前的版本印上的字和图片里的字都不能搜索</source>
        <translation>Words printed by earlier versions and words inside pictures cannot be searched</translation>
    </message>
    <message>
        <source>共 %1 处</source>
        <translation>%1 found</translation>
    </message>
    <message>
        <source>没有找到“%1”</source>
        <translation>“%1” not found</translation>
    </message>
    <message>
        <source>，有 %1 页没有文字可搜索</source>
        <translation>; %1 pages have no words to search</translation>
    </message>
</context>
<context>
    <name>SingleLinePanel</name>
    <message>
        <source>竖印</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>横印</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>StartWindow</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>模版</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>看书</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save File</translation>
    </message>
    <message>
        <source>“%1”不是书本文件（.gc）。</source>
        <translation>“%1” is not a book file (.gc).</translation>
    </message>
    <message>
        <source>图 画 电 子 书</source>
        <translation>Picture E-Books</translation>
    </message>
</context>
<context>
    <name>TextColourPicker</name>
    <message>
        <source>选择文字颜色</source>
        <translation>Choose Text Color</translation>
    </message>
</context>
</TS>

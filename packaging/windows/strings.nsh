; The setup program's own messages; the pages' texts come with NSIS's language files. The tray
; menu's "Close window" item is shown in English in every language, so it is quoted so here.

LangString FolderNotEmpty ${LANG_ENGLISH} "This folder already holds other files. Choose an empty folder, or the folder of an earlier Travaline install."
LangString FolderNotEmpty ${LANG_SIMPCHINESE} "此文件夹中已有其他文件。请选择一个空文件夹，或以前安装 Travaline 的文件夹。"
LangString FolderNotEmpty ${LANG_FARSI} "این پوشه فایل‌های دیگری دارد. یک پوشهٔ خالی یا پوشهٔ نصب قبلی Travaline را انتخاب کنید."
LangString FolderNotEmpty ${LANG_ARABIC} "يحتوي هذا المجلد على ملفات أخرى. اختر مجلدًا فارغًا أو مجلد تثبيت سابق لـ Travaline."

LangString ClientRunning ${LANG_ENGLISH} "Travaline is still running. Choose $\"Close window$\" in its menu in the notification area, then Retry."
LangString ClientRunning ${LANG_SIMPCHINESE} "Travaline 仍在运行。请在通知区域中它的菜单里选择“Close window”，然后重试。"
LangString ClientRunning ${LANG_FARSI} "Travaline هنوز در حال اجراست. در منوی آن در ناحیهٔ اعلان «Close window» را انتخاب کنید و سپس «تلاش دوباره» را بزنید."
LangString ClientRunning ${LANG_ARABIC} "لا يزال Travaline قيد التشغيل. اختر «Close window» من قائمته في منطقة الإشعارات، ثم أعد المحاولة."

LangString ClientStillRunning ${LANG_ENGLISH} "Travaline is still running, so it was not updated. Nothing was changed."
LangString ClientStillRunning ${LANG_SIMPCHINESE} "Travaline 仍在运行，因此未能更新。没有做任何更改。"
LangString ClientStillRunning ${LANG_FARSI} "Travaline هنوز در حال اجراست، پس به‌روز نشد. هیچ چیزی تغییر نکرد."
LangString ClientStillRunning ${LANG_ARABIC} "لا يزال Travaline قيد التشغيل، لذلك لم يُحدَّث. لم يتغير شيء."

LangString FilesNotWritten ${LANG_ENGLISH} "The new files could not be written (is the disk full?). Nothing was changed."
LangString FilesNotWritten ${LANG_SIMPCHINESE} "无法写入新文件（磁盘是否已满？）。没有做任何更改。"
LangString FilesNotWritten ${LANG_FARSI} "فایل‌های جدید نوشته نشدند (آیا دیسک پر است؟). هیچ چیزی تغییر نکرد."
LangString FilesNotWritten ${LANG_ARABIC} "تعذّرت كتابة الملفات الجديدة (هل القرص ممتلئ؟). لم يتغير شيء."

LangString FilesHeld ${LANG_ENGLISH} "Another program holds a file in the Travaline folder open, so Travaline was not replaced. Nothing was changed. Close that program and run the setup again."
LangString FilesHeld ${LANG_SIMPCHINESE} "另一个程序正在使用 Travaline 文件夹中的文件，因此未能替换 Travaline。没有做任何更改。请关闭该程序后再次运行安装程序。"
LangString FilesHeld ${LANG_FARSI} "برنامهٔ دیگری فایلی از پوشهٔ Travaline را باز نگه داشته است، پس Travaline جایگزین نشد. هیچ چیزی تغییر نکرد. آن برنامه را ببندید و نصب را دوباره اجرا کنید."
LangString FilesHeld ${LANG_ARABIC} "يُبقي برنامج آخر ملفًا من مجلد Travaline مفتوحًا، لذلك لم يُستبدل Travaline. لم يتغير شيء. أغلق ذلك البرنامج وشغّل الإعداد مرة أخرى."

LangString UninstallClientRunning ${LANG_ENGLISH} "Travaline is running, so it cannot be removed. Choose $\"Close window$\" in its menu in the notification area, then Retry."
LangString UninstallClientRunning ${LANG_SIMPCHINESE} "Travaline 正在运行，因此无法删除。请在通知区域中它的菜单里选择“Close window”，然后重试。"
LangString UninstallClientRunning ${LANG_FARSI} "Travaline در حال اجراست، پس حذف نمی‌شود. در منوی آن در ناحیهٔ اعلان «Close window» را انتخاب کنید و سپس «تلاش دوباره» را بزنید."
LangString UninstallClientRunning ${LANG_ARABIC} "Travaline قيد التشغيل، لذلك لا يمكن إزالته. اختر «Close window» من قائمته في منطقة الإشعارات، ثم أعد المحاولة."

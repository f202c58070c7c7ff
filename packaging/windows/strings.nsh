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

LangString PreviousKept ${LANG_ENGLISH} "Travaline could not be updated, and its previous version could not be put back whole. Its files are kept in the folder below. Run the setup program again to finish the update."
LangString PreviousKept ${LANG_SIMPCHINESE} "无法更新 Travaline，其先前版本也未能完整恢复。其文件保存在下面的文件夹中。请再次运行安装程序以完成更新。"
LangString PreviousKept ${LANG_FARSI} "Travaline به‌روز نشد و نسخهٔ قبلی آن نیز کامل بازگردانده نشد. فایل‌های آن در پوشهٔ زیر نگه داشته شده‌اند. برای تکمیل به‌روزرسانی، برنامهٔ نصب را دوباره اجرا کنید."
LangString PreviousKept ${LANG_ARABIC} "تعذّر تحديث Travaline، وتعذّرت أيضًا استعادة إصداره السابق كاملًا. ملفاته محفوظة في المجلد أدناه. شغّل برنامج الإعداد مرة أخرى لإكمال التحديث."

LangString SetupRunning ${LANG_ENGLISH} "Another Travaline setup program is running. Let it finish, then run this one again."
LangString SetupRunning ${LANG_SIMPCHINESE} "另一个 Travaline 安装程序正在运行。请等它完成后再运行此程序。"
LangString SetupRunning ${LANG_FARSI} "برنامهٔ نصب دیگری از Travaline در حال اجراست. بگذارید تمام شود و سپس این برنامه را دوباره اجرا کنید."
LangString SetupRunning ${LANG_ARABIC} "يعمل برنامج إعداد آخر لـ Travaline. انتظر حتى ينتهي، ثم شغّل هذا البرنامج مرة أخرى."

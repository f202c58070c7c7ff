; The Windows setup program: a per-user install of one deployment folder, with the sign-in
; link's scheme, a Start menu shortcut and an Apps & features entry, in four languages.
;
; makensis -INPUTCHARSET UTF8 -DSOURCE=<deployment folder> -DOUTFILE=<setup.exe>
;          -DVERSION=0.1.8 -DBUILD=9 -DEDITION=demo|product travaline.nsi
;
; Parameters: /S silent, /D=<folder> (last, unquoted), /LANG=en|zh|fa|ar, and the update path's
; "/SP- /NORESTART": no question before installing (no welcome, folder or finish page; the new
; client starts when done) and never a restart, which this program never asks for anyway.
;
; What it owns: the files it was built with, listed in installed-files.txt in the install
; folder, and its uninstaller. Nothing else there is touched: the agent, which comes with its
; own product in the product edition, and a user's own files stay. One install per user: while
; one is registered, every run updates it where it is.
;
; Replacing files: the new version is unpacked whole into a staging folder beside the install
; folder, then each owned file of the previous version is moved into a backup folder and each
; new file moved in. Both folders are made by this run under unique names and hold a marker
; file; no other folder is ever removed with its contents. A failure before the swap leaves the
; install untouched; a failure during it moves the previous files back. Only once the new
; version is complete is the backup deleted; if it cannot be put back, it is kept and named.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!ifndef SOURCE | OUTFILE | VERSION | BUILD | EDITION
  !error "SOURCE, OUTFILE, VERSION, BUILD and EDITION must be defined"
!endif
!if ${EDITION} == demo
  !if ! /FileExists "${SOURCE}\Travaline.Agent.exe"
    !error "a demo build carries the simulated agent as Travaline.Agent.exe"
  !endif
!else if ${EDITION} == product
  ; The real agent comes with its own product.
  !if /FileExists "${SOURCE}\Travaline.Agent.exe"
    !error "a product build carries only the client"
  !endif
!else
  !error "EDITION is demo or product"
!endif
!if ! /FileExists "${SOURCE}\travaline_windows.exe"
  !error "${SOURCE} holds no travaline_windows.exe"
!endif

!define PRODUCT "Travaline"
!define PROGRAM "travaline_windows.exe"
!define SCHEME "com.travaline.windows"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define SCHEME_KEY "Software\Classes\${SCHEME}"
!define AGENT "Travaline.Agent.exe"
; How long the update path gets to end the running client before the installer gives up.
!define CLIENT_EXIT_WAIT_MS 20000
; How long each move of a file is retried: on Windows a scanner or the search indexer holds a
; newly written file for a moment.
!define RENAME_RETRY_MS 5000
; Names the folders this program made, beside the install folder; its first line is the install
; folder they belong to.
!define MARKER "made-by-travaline-setup.txt"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; A registered install replaces this (.onInit).
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow
AllowSkipFiles off

VIProductVersion "${VERSION}.${BUILD}"
VIFileVersion "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=0 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "© 2026 ${PRODUCT}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include TextFunc.nsh

!define MUI_ICON "${SOURCE}\data\assets\tray.ico"
!define MUI_UNICON "${SOURCE}\data\assets\tray.ico"
!define MUI_ABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenUpdating
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenInstalled
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenUpdating
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "Farsi"
!insertmacro MUI_LANGUAGE "Arabic"
!include "strings.nsh"


Var updating ; "/SP-" was given: the update path runs this installer
Var installed ; 1 when a registered install of this program is being updated where it is
Var staging ; the staging folder this run made, or ""
Var backup ; the backup folder this run made, or ""
Var keepBackup ; 1 once the previous version could not be put back: its files stay in $backup
Var previousList ; a copy of the previous install's list, read while its files move
Var newList

!include "owned_files.nsh"
!include "marked_folders.nsh"

; Every file this program installs, each written into the installed-file list at build time.
; Further files go here, each with InstallFile (its source and the folder it lands in).
!tempfile FILE_LIST
!macro InstallFolder FROM
  File /r "${FROM}\*.*"
  !system '"${__FILEDIR__}/list-files" "${FROM}" >> "${FILE_LIST}"' = 0
!macroend
!macro InstallFile FROM INTO
  SetOutPath "$staging\${INTO}"
  File "${FROM}"
  !system '"${__FILEDIR__}/list-files" --file "${FROM}" "${INTO}" >> "${FILE_LIST}"' = 0
!macroend
Function WritePayload
  SetOutPath "$staging"
  !insertmacro InstallFolder "${SOURCE}"
FunctionEnd

!include "swap.nsh"

!macro ChooseLanguage
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANG=" $R1
  ${IfNot} ${Errors}
    ${Select} $R1
      ${Case} "en"
        StrCpy $LANGUAGE ${LANG_ENGLISH}
      ${Case} "zh"
        StrCpy $LANGUAGE ${LANG_SIMPCHINESE}
      ${Case} "fa"
        StrCpy $LANGUAGE ${LANG_FARSI}
      ${Case} "ar"
        StrCpy $LANGUAGE ${LANG_ARABIC}
    ${EndSelect}
  ${EndIf}
!macroend

Function .onInit
  !insertmacro ChooseLanguage
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/SP-" $R1
  ${If} ${Errors}
    StrCpy $updating 0
  ${Else}
    StrCpy $updating 1
    SetAutoClose true
  ${EndIf}
  ; Two setup programs at once would move the same files.
  System::Call 'kernel32::CreateMutexW(p 0, i 0, w "Local\TravalineSetup") p .r0 ?e'
  Pop $1
  ${If} $1 = 183 ; ERROR_ALREADY_EXISTS
    MessageBox MB_ICONSTOP|MB_OK "$(SetupRunning)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; One install per user: a registered one is updated where it is, whatever folder was given,
  ; so that no folder is left that no uninstaller knows.
  StrCpy $installed 0
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\${LIST_NAME}"
    StrCpy $INSTDIR $0
    StrCpy $installed 1
  ${EndIf}
  InitPluginsDir
  StrCpy $newList "$PLUGINSDIR\new-files.txt"
  StrCpy $previousList "$PLUGINSDIR\previous-files.txt"
  File "/oname=$newList" "${FILE_LIST}"
FunctionEnd

Function un.onInit
  !insertmacro ChooseLanguage
FunctionEnd

Function SkipWhenUpdating
  ${If} $updating == 1
    Abort
  ${EndIf}
FunctionEnd

Function SkipWhenInstalled
  ${If} $updating == 1
  ${OrIf} $installed == 1
    Abort
  ${EndIf}
FunctionEnd

; $0: "" when $INSTDIR may be used, else the message saying why not. Usable are an install of
; this program (its list is there), a new or empty folder, and one that holds only the agent;
; and none of them may hold a file of another's where this version puts one of its own.
Function CheckInstallFolder
  StrCpy $0 ""
  ${If} ${FileExists} "$INSTDIR\${LIST_NAME}"
    CopyFiles /SILENT "$INSTDIR\${LIST_NAME}" $previousList
  ${Else}
    Delete $previousList
    ${If} ${FileExists} "$INSTDIR"
    ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
      StrCpy $0 "$(FolderNotEmpty)"
      Return
    ${EndIf}
    ClearErrors
    FindFirst $2 $3 "$INSTDIR\*.*"
    ${DoUntil} ${Errors}
      ${If} $3 != "."
      ${AndIf} $3 != ".."
        ${If} $3 != "${AGENT}"
        ${OrIf} ${FileExists} "$INSTDIR\$3\*.*"
          StrCpy $0 "$(FolderNotEmpty)"
          ${Break}
        ${EndIf}
      ${EndIf}
      FindNext $2 $3
    ${Loop}
    FindClose $2
    ${If} $0 != ""
      Return
    ${EndIf}
  ${EndIf}
  Call FindForeignFile
  StrCpy $0 ""
  ${If} $1 != ""
    StrCpy $0 "$(FolderNotEmpty)$\r$\n$\r$\n$1"
  ${EndIf}
FunctionEnd

Function CheckFolder
  Call CheckInstallFolder
  ${If} $0 != ""
    MessageBox MB_ICONEXCLAMATION|MB_OK "$0"
    Abort
  ${EndIf}
FunctionEnd

; Waits a bounded time for the running client (and its agent) to let go of the installed files:
; the update path ends the client just after starting this installer. A user who started the
; setup program is asked at once. $0: 1 when free; when not, $R8 names a file still held.
Function WaitForFilesFree
  StrCpy $R6 0
  StrCpy $R7 ${CLIENT_EXIT_WAIT_MS}
  ${If} $updating != 1
  ${AndIfNot} ${Silent}
    StrCpy $R7 0
  ${EndIf}
  StrCpy $R1 $INSTDIR
  StrCpy $R2 $previousList
  GetFunctionAddress $R9 HeldOne
  ${Do}
    Call ForEachOwned
    ${If} $1 == ""
      StrCpy $0 1
      Return
    ${EndIf}
    StrCpy $R8 $1
    ${If} $R6 >= $R7
      ${If} $updating == 1
      ${OrIf} ${Silent}
        StrCpy $0 0
        Return
      ${EndIf}
      MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "$(ClientRunning)" IDRETRY retry
      StrCpy $0 0
      Return
      retry:
      StrCpy $R6 0
    ${EndIf}
    Sleep 250
    IntOp $R6 $R6 + 250
  ${Loop}
FunctionEnd

Function Fail
  ; $0: the message. The previous version is whole unless $keepBackup says otherwise.
  ; Out of the staging folder, which Windows will not remove while it is the working folder.
  SetOutPath "$TEMP"
  StrCpy $2 $staging
  Call RemoveMarkedFolder
  ${If} $keepBackup != 1
    StrCpy $2 $backup
    Call RemoveMarkedFolder
  ${EndIf}
  MessageBox MB_ICONSTOP|MB_OK "$0" /SD IDOK
  SetErrorLevel 2
  Call StartPreviousClient
  Quit
FunctionEnd

; After a failed update the update path has ended the client; the previous version, when whole,
; starts again unless it still runs.
Function StartPreviousClient
  ${If} $updating == 1
  ${AndIf} $keepBackup != 1
  ${AndIf} ${FileExists} "$INSTDIR\${PROGRAM}"
    StrCpy $2 "$INSTDIR\${PROGRAM}"
    Call FileHeld
    ${If} $3 == ""
      SetOutPath "$INSTDIR"
      Exec '"$INSTDIR\${PROGRAM}"'
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Install"
  SetDetailsPrint none
  StrCpy $keepBackup 0
  Call CheckInstallFolder
  ${If} $0 != ""
    Call Fail
  ${EndIf}

  Call WaitForFilesFree
  ${If} $0 == 0
    ; A running client holds its libraries too: the program itself tells it apart from
    ; another program holding one file.
    StrCpy $0 "$(FilesHeld)$\r$\n$\r$\n$R8"
    StrCpy $2 "$INSTDIR\${PROGRAM}"
    Call FileHeld
    ${If} $3 == 1
      StrCpy $0 "$(ClientStillRunning)"
    ${EndIf}
    Call Fail
  ${EndIf}

  SetDetailsPrint both
  StrCpy $2 "new"
  Call MakeMarkedFolder
  StrCpy $staging $3
  ${If} $staging == ""
    StrCpy $0 "$(FilesNotWritten)"
    Call Fail
  ${EndIf}
  ClearErrors
  Call WritePayload
  SetOutPath "$staging"
  File "/oname=${LIST_NAME}" "${FILE_LIST}"
  WriteUninstaller "$staging\${UNINSTALLER}"
  ${If} ${Errors}
    StrCpy $0 "$(FilesNotWritten)"
    Call Fail
  ${EndIf}
  SetOutPath "$TEMP"

  Call SwapIn
  ${If} $0 != ""
    Call Fail
  ${EndIf}
  StrCpy $2 $staging
  Call RemoveMarkedFolder
  Call RemoveLeftovers

  ; The sign-in link: the browser hands "com.travaline.windows:/authorize?..." to the client.
  WriteRegStr HKCU "${SCHEME_KEY}" "" "URL:${PRODUCT} sign-in"
  WriteRegStr HKCU "${SCHEME_KEY}" "URL Protocol" ""
  WriteRegStr HKCU "${SCHEME_KEY}\DefaultIcon" "" '"$INSTDIR\${PROGRAM}",0'
  WriteRegStr HKCU "${SCHEME_KEY}\shell\open\command" "" '"$INSTDIR\${PROGRAM}" "%1"'

  ; The shortcut and the started client work in the install folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}"

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\${PROGRAM}",0'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ${If} $updating == 1
    Exec '"$INSTDIR\${PROGRAM}"'
  ${EndIf}
SectionEnd

; A write refused while unpacking (the disk full, the user's Abort): nothing was swapped yet.
Function .onInstFailed
  SetOutPath "$TEMP"
  StrCpy $2 $staging
  Call RemoveMarkedFolder
  Call StartPreviousClient
FunctionEnd

Var leftOver ; 1 when an owned file could not be removed

; ForEachOwned callback: removes one owned file, and its folders as they empty. The list goes
; only when nothing it names is left, so that a later run still knows those files.
Function un.RemoveOne
  StrCpy $2 "$INSTDIR\$0"
  ${If} $0 == "${LIST_NAME}"
  ${AndIf} $leftOver == 1
    Return
  ${EndIf}
  ${If} ${FileExists} $2
    ClearErrors
    Delete $2
    ${If} ${Errors}
      StrCpy $leftOver 1
    ${EndIf}
  ${EndIf}
  Call un.RemoveEmptyParents
FunctionEnd

Section "Uninstall"
  StrCpy $R1 $INSTDIR
  StrCpy $R2 "$INSTDIR\${LIST_NAME}"
  ${Do}
    GetFunctionAddress $R9 un.HeldOne
    Call un.ForEachOwned
    ${If} $1 == ""
      ${Break}
    ${EndIf}
    MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "$(UninstallClientRunning)$\r$\n$\r$\n$1" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The scheme and the entry go only while they still name this install.
  ReadRegStr $0 HKCU "${SCHEME_KEY}\shell\open\command" ""
  ${If} $0 == '"$INSTDIR\${PROGRAM}" "%1"'
    DeleteRegKey HKCU "${SCHEME_KEY}"
  ${EndIf}
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}

  StrCpy $leftOver 0
  GetFunctionAddress $R9 un.RemoveOne
  Call un.ForEachOwned
  ; Only when empty: the agent and a user's own files keep the folder.
  RMDir "$INSTDIR"
SectionEnd

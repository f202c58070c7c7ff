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
; Replacing files: the new version is unpacked whole into a staging folder beside the install
; folder and only then swapped in by two renames (old folder aside, staging folder in place).
; A failure before the swap leaves the old folder untouched; a failed second rename puts the old
; folder back. So no file is ever half-replaced, and the old version is deleted only once the
; new one is in place.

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
; How long the update path gets to end the running client before the installer gives up.
!define CLIENT_EXIT_WAIT_MS 20000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An update goes where the previous version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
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

!define MUI_ICON "${SOURCE}\data\assets\tray.ico"
!define MUI_UNICON "${SOURCE}\data\assets\tray.ico"
!define MUI_ABORTWARNING

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenUpdating
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenUpdating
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
Var staging
Var previous

!include "files_in_use.nsh"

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
FunctionEnd

Function un.onInit
  !insertmacro ChooseLanguage
FunctionEnd

Function SkipWhenUpdating
  ${If} $updating == 1
    Abort
  ${EndIf}
FunctionEnd

; The swap replaces the whole folder, so it must be this product's folder, or new, or empty.
; $0: 1 when $INSTDIR may be used.
Function FolderIsUsable
  StrCpy $0 1
  ${If} ${FileExists} "$INSTDIR\*.*"
  ${AndIfNot} ${FileExists} "$INSTDIR\${PROGRAM}"
    ${DirState} "$INSTDIR" $1
    ${If} $1 == 1
      StrCpy $0 0
    ${EndIf}
  ${EndIf}
FunctionEnd

Function CheckFolder
  Call FolderIsUsable
  ${If} $0 == 0
    MessageBox MB_ICONEXCLAMATION|MB_OK "$(FolderNotEmpty)"
    Abort
  ${EndIf}
FunctionEnd

; Waits a bounded time for the running client (and its agent) to let go of the installed files:
; the update path ends the client just after starting this installer. A user who started the
; setup program is asked at once. $0: 1 when free; when not, $R8 names a file still held.
Function WaitForFilesFree
  StrCpy $R9 0
  StrCpy $R7 ${CLIENT_EXIT_WAIT_MS}
  ${If} $updating != 1
  ${AndIfNot} ${Silent}
    StrCpy $R7 0
  ${EndIf}
  ${Do}
    StrCpy $1 "$INSTDIR"
    Call FilesInUse
    ${If} $0 == ""
      StrCpy $0 1
      Return
    ${EndIf}
    StrCpy $R8 $0
    ${If} $R9 >= $R7
      ${If} $updating == 1
      ${OrIf} ${Silent}
        StrCpy $0 0
        Return
      ${EndIf}
      MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "$(ClientRunning)" IDRETRY retry
      StrCpy $0 0
      Return
      retry:
      StrCpy $R9 0
    ${EndIf}
    Sleep 250
    IntOp $R9 $R9 + 250
  ${Loop}
FunctionEnd

Function Fail
  ; $0: the message. Nothing has been changed when this runs.
  RMDir /r "$staging"
  MessageBox MB_ICONSTOP|MB_OK "$0" /SD IDOK
  SetErrorLevel 2
  ${If} $updating == 1
  ${AndIf} ${FileExists} "$INSTDIR\${PROGRAM}"
    Call StartClientIfIdle
  ${EndIf}
  Quit
FunctionEnd

; After a failed update the previous version is whole; start it again unless it still runs.
Function StartClientIfIdle
  StrCpy $1 "$INSTDIR\${PROGRAM}"
  Call FileHeld
  ${If} $0 == ""
    Exec '"$INSTDIR\${PROGRAM}"'
  ${EndIf}
FunctionEnd

Section "Install"
  SetDetailsPrint none
  Call FolderIsUsable
  ${If} $0 == 0
    StrCpy $0 "$(FolderNotEmpty)"
    Call Fail
  ${EndIf}
  StrCpy $staging "$INSTDIR.new"
  StrCpy $previous "$INSTDIR.old"
  ; Left over from an earlier run that was cut off (a power loss, a killed process).
  RMDir /r "$staging"
  RMDir /r "$previous"

  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    Call WaitForFilesFree
    ${If} $0 == 0
      ${If} $R8 == "$INSTDIR\${PROGRAM}"
      ${OrIf} $R8 == "$INSTDIR\Travaline.Agent.exe"
        StrCpy $0 "$(ClientStillRunning)"
      ${Else}
        StrCpy $0 "$(FilesHeld)$\r$\n$\r$\n$R8"
      ${EndIf}
      Call Fail
    ${EndIf}
  ${EndIf}

  SetDetailsPrint both
  ClearErrors
  SetOutPath "$staging"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$staging\uninstall.exe"
  ${If} ${Errors}
    StrCpy $0 "$(FilesNotWritten)"
    Call Fail
  ${EndIf}
  ; Out of the staging folder, or Windows refuses to rename it.
  SetOutPath "$TEMP"

  ${If} ${FileExists} "$INSTDIR\*.*"
    ClearErrors
    Rename "$INSTDIR" "$previous"
    ${If} ${Errors}
      StrCpy $0 "$(FilesHeld)"
      Call Fail
    ${EndIf}
  ${EndIf}
  ClearErrors
  Rename "$staging" "$INSTDIR"
  ${If} ${Errors}
    Rename "$previous" "$INSTDIR"
    StrCpy $0 "$(FilesHeld)"
    Call Fail
  ${EndIf}
  RMDir /r "$previous"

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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1

  ${If} $updating == 1
    Exec '"$INSTDIR\${PROGRAM}"'
  ${EndIf}
SectionEnd

Function .onInstFailed
  RMDir /r "$staging"
FunctionEnd

Section "Uninstall"
  ${Do}
    StrCpy $1 "$INSTDIR"
    Call un.FilesInUse
    ${If} $0 == ""
      ${Break}
    ${EndIf}
    MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL "$(UninstallClientRunning)$\r$\n$\r$\n$0" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ; The scheme goes only while it still names this install's program.
  ReadRegStr $0 HKCU "${SCHEME_KEY}\shell\open\command" ""
  ${If} $0 == '"$INSTDIR\${PROGRAM}" "%1"'
    DeleteRegKey HKCU "${SCHEME_KEY}"
  ${EndIf}
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  RMDir /r "$INSTDIR"
SectionEnd

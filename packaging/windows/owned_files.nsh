; The files this setup program owns, as the installed-file list in the install folder names them,
; and what is done to each: the update and the uninstaller touch no other file.
;
; ForEachOwned: calls the function whose address is in $R9 with $0 set to each entry of the list
; $R2 (a path inside the install folder), then to the setup program's own two files; it stops at
; the first call that leaves $1 non-empty. A missing list gives only the two. Callbacks keep
; $R0, $R2 and $R9.
;
; An entry that could name a file outside the folder (empty, absolute, with a drive, a "/" or a
; "..") is passed over: the list lies in a folder the user, and any program of theirs, can write.

!define LIST_NAME "installed-files.txt"
!define UNINSTALLER "uninstall.exe"
!define ERROR_SHARING_VIOLATION 32

!macro OwnedFilesFunctions un
; $0: the list's next usable entry, "" at its end. Reads from $R0.
Function ${un}ReadEntry
  Push $1
  Push $2
  Push $3
  ${Do}
    ClearErrors
    FileRead $R0 $0
    ${If} ${Errors}
      StrCpy $0 ""
      ${Break}
    ${EndIf}
    ${${un}TrimNewLines} $0 $0
    StrCpy $3 1
    StrCpy $1 $0 1
    ${If} $0 == ""
    ${OrIf} $1 == "\"
      StrCpy $3 0
    ${EndIf}
    StrLen $2 $0
    ${DoWhile} $2 > 0
      IntOp $2 $2 - 1
      StrCpy $1 $0 1 $2
      ${If} $1 == ":"
      ${OrIf} $1 == "/"
        StrCpy $3 0
      ${EndIf}
      StrCpy $1 $0 2 $2
      ${If} $1 == ".."
        StrCpy $3 0
      ${EndIf}
      ${If} $3 == 0
        ${Break}
      ${EndIf}
    ${Loop}
    ${If} $3 == 1
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

Function ${un}ForEachOwned
  StrCpy $1 ""
  ClearErrors
  FileOpen $R0 $R2 r
  ${IfNot} ${Errors}
    ${Do}
      Call ${un}ReadEntry
      ${If} $0 == ""
        ${Break}
      ${EndIf}
      Call $R9
    ${LoopUntil} $1 != ""
    FileClose $R0
  ${EndIf}
  ${If} $1 == ""
    StrCpy $0 "${UNINSTALLER}"
    Call $R9
  ${EndIf}
  ; The list itself last: while any other owned file is left, the list still names it.
  ${If} $1 == ""
    StrCpy $0 "${LIST_NAME}"
    Call $R9
  ${EndIf}
FunctionEnd

; $3: 1 when another process holds the file $2 open (a running program, a loaded library, an
; open document), "" otherwise. Opening it for writing, shared with nobody, is refused with a
; sharing violation while any other handle or a loaded program image holds it; a read-only file
; refuses it with another error and does not count.
Function ${un}FileHeld
  Push $4
  Push $5
  StrCpy $3 ""
  System::Call 'kernel32::CreateFileW(w r2, i 0xC0000000, i 0, p 0, i 3, i 0x80, p 0) p.r4 ?e'
  Pop $5
  ${If} $4 P<> -1
    System::Call 'kernel32::CloseHandle(p r4)'
  ${ElseIf} $5 = ${ERROR_SHARING_VIOLATION}
    StrCpy $3 1
  ${EndIf}
  Pop $5
  Pop $4
FunctionEnd

; ForEachOwned callback: $1 the entry's path inside the folder $R1 when it is held. The
; uninstaller is not counted: it is the program that asks, or has just handed over to its copy.
Function ${un}HeldOne
  ${If} $0 != "${UNINSTALLER}"
    StrCpy $2 "$R1\$0"
    ${If} ${FileExists} $2
      Call ${un}FileHeld
      ${If} $3 == 1
        StrCpy $1 $2
      ${EndIf}
    ${EndIf}
  ${EndIf}
FunctionEnd

; Removes the folders above $2 up to the install folder while they are empty.
Function ${un}RemoveEmptyParents
  Push $3
  Push $4
  StrLen $3 $INSTDIR
  ${Do}
    ${${un}GetParent} $2 $2
    StrCpy $4 $2 "" $3
    ${If} $4 == ""
      ${Break}
    ${EndIf}
    RMDir $2
  ${Loop}
  Pop $4
  Pop $3
FunctionEnd
!macroend

!insertmacro OwnedFilesFunctions ""
!insertmacro OwnedFilesFunctions "un."

; FileHeld: $1 a file; $0 is 1 when another process holds it open (a running program, a loaded
; library, an open document), "" otherwise.
; FilesInUse: $1 a folder; $0 the first file in it or below that is held, or "".
;
; The file is opened for writing and shared with nobody: Windows refuses that with a sharing
; violation while any other handle or a loaded program image holds the file. A read-only file
; refuses it too, with another error, and does not count.

!define ERROR_SHARING_VIOLATION 32

!macro FilesInUseFunctions un
Function ${un}FileHeld
  Push $4
  Push $5
  StrCpy $0 ""
  System::Call 'kernel32::CreateFileW(w r1, i 0xC0000000, i 0, p 0, i 3, i 0x80, p 0) p.r4 ?e'
  Pop $5
  ${If} $4 P<> -1
    System::Call 'kernel32::CloseHandle(p r4)'
  ${ElseIf} $5 = ${ERROR_SHARING_VIOLATION}
    StrCpy $0 1
  ${EndIf}
  Pop $5
  Pop $4
FunctionEnd

Function ${un}FilesInUse
  Push $1
  Push $2
  Push $3
  StrCpy $0 ""
  StrCpy $2 ""
  ClearErrors
  FindFirst $2 $3 "$1\*.*"
  ${DoWhile} $3 != ""
    ${If} $3 != "."
    ${AndIf} $3 != ".."
      Push $1
      StrCpy $1 "$1\$3"
      ${If} ${FileExists} "$1\*.*"
        Call ${un}FilesInUse
      ${Else}
        Call ${un}FileHeld
        ${If} $0 == 1
          StrCpy $0 $1
        ${EndIf}
      ${EndIf}
      Pop $1
      ${If} $0 != ""
        ${Break}
      ${EndIf}
    ${EndIf}
    FindNext $2 $3
  ${Loop}
  FindClose $2
  Pop $3
  Pop $2
  Pop $1
FunctionEnd
!macroend

!insertmacro FilesInUseFunctions ""
!insertmacro FilesInUseFunctions "un."

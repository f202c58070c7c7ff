; The swap: each owned file of the previous version moves into the backup folder, then each file
; of the new version moves in from the staging folder. Every move is retried for a bounded time,
; and a failed swap is undone and the undoing checked.

Var madeInstallDir ; 1 when this run made the install folder

; Moves $5 to $6, never over an existing file, retrying for RENAME_RETRY_MS; the error flag is
; set when it could not.
Function RenameRetried
  Push $7
  ${GetParent} $6 $7
  CreateDirectory $7
  StrCpy $7 0
  ${Do}
    ClearErrors
    Rename $5 $6
    ${IfNot} ${Errors}
      Pop $7
      Return
    ${EndIf}
    ${If} $7 >= ${RENAME_RETRY_MS}
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $7 $7 + 100
  ${Loop}
  Pop $7
  SetErrors
FunctionEnd

; ForEachOwned callbacks. Moving stops at the first file that will not move ($1 names it);
; undoing goes through every file.
Function MoveAsideOne
  StrCpy $5 "$INSTDIR\$0"
  ${If} ${FileExists} $5
    StrCpy $6 "$backup\$0"
    Call RenameRetried
    ${If} ${Errors}
      StrCpy $1 $5
    ${EndIf}
  ${EndIf}
FunctionEnd

Function MoveInOne
  StrCpy $5 "$staging\$0"
  ${If} ${FileExists} $5
    StrCpy $6 "$INSTDIR\$0"
    Call RenameRetried
    ${If} ${Errors}
      StrCpy $1 $6
    ${EndIf}
  ${EndIf}
FunctionEnd

; A new file that moved in is this run's own copy (its staging place is empty); it goes.
Function TakeBackOne
  StrCpy $5 "$INSTDIR\$0"
  ${If} ${FileExists} $5
  ${AndIfNot} ${FileExists} "$staging\$0"
    StrCpy $7 0
    ${Do}
      ClearErrors
      Delete $5
      ${IfNot} ${Errors}
        ${Break}
      ${EndIf}
      Sleep 100
      IntOp $7 $7 + 100
    ${LoopUntil} $7 >= ${RENAME_RETRY_MS}
    StrCpy $2 $5
    Call RemoveEmptyParents
  ${EndIf}
FunctionEnd

Function RestoreOne
  StrCpy $5 "$backup\$0"
  ${If} ${FileExists} $5
    StrCpy $6 "$INSTDIR\$0"
    Call RenameRetried
    ${If} ${Errors}
      StrCpy $keepBackup 1
    ${EndIf}
  ${EndIf}
FunctionEnd

Function PreviousFoldersGone
  StrCpy $2 "$INSTDIR\$0"
  Call RemoveEmptyParents
FunctionEnd

; $8: 1 when the previous install's list names the entry $0 (its own two files included).
Function PreviouslyOwned
  StrCpy $8 0
  ${IfNot} ${FileExists} $previousList
    Return
  ${EndIf}
  ${If} $0 == "${UNINSTALLER}"
  ${OrIf} $0 == "${LIST_NAME}"
    StrCpy $8 1
    Return
  ${EndIf}
  StrCpy $7 $0
  Push $R0
  FileOpen $R0 $previousList r
  ${Do}
    Call ReadEntry
    ${If} $0 == $7
      StrCpy $8 1
      ${Break}
    ${EndIf}
  ${LoopUntil} $0 == ""
  FileClose $R0
  Pop $R0
  StrCpy $0 $7
FunctionEnd

; $1 a file in the install folder that is not the previous install's and that this version
; would replace, such as a demo's agent over the product's.
Function ForeignOne
  StrCpy $2 "$INSTDIR\$0"
  ${If} ${FileExists} $2
    Call PreviouslyOwned
    ${If} $8 == 0
      StrCpy $1 $2
    ${EndIf}
  ${EndIf}
FunctionEnd

Function FindForeignFile
  StrCpy $R2 $newList
  GetFunctionAddress $R9 ForeignOne
  Call ForEachOwned
FunctionEnd

; $0: "" once the new version is in place and the previous one gone, else the message of the
; failure, said after the previous version was put back; $keepBackup is 1 when it could not be,
; and the message then names the backup folder.
Function SwapIn
  StrCpy $2 "old"
  Call MakeMarkedFolder
  StrCpy $backup $3
  ${If} $backup == ""
    StrCpy $0 "$(FilesNotWritten)"
    Return
  ${EndIf}
  StrCpy $madeInstallDir 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    CreateDirectory $INSTDIR
    StrCpy $madeInstallDir 1
  ${EndIf}

  StrCpy $R2 $previousList
  GetFunctionAddress $R9 MoveAsideOne
  Call ForEachOwned
  ${If} $1 == ""
    StrCpy $R2 $newList
    GetFunctionAddress $R9 MoveInOne
    Call ForEachOwned
  ${EndIf}
  ${If} $1 == ""
    StrCpy $R2 $previousList
    GetFunctionAddress $R9 PreviousFoldersGone
    Call ForEachOwned
    StrCpy $2 $backup
    Call RemoveMarkedFolder
    StrCpy $0 ""
    Return
  ${EndIf}

  StrCpy $R8 $1
  StrCpy $R2 $newList
  GetFunctionAddress $R9 TakeBackOne
  Call ForEachOwned
  StrCpy $R2 $previousList
  GetFunctionAddress $R9 RestoreOne
  Call ForEachOwned
  ${If} $madeInstallDir == 1
    RMDir $INSTDIR
  ${EndIf}
  ${If} $keepBackup == 1
    StrCpy $0 "$(PreviousKept)$\r$\n$\r$\n$backup"
  ${Else}
    StrCpy $0 "$(FilesHeld)$\r$\n$\r$\n$R8"
  ${EndIf}
FunctionEnd

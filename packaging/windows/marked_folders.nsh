; The staging and backup folders: made by this run beside the install folder, under a name no
; folder had, with a marker whose first line is the install folder. Only a folder that carries
; such a marker for this install folder is ever removed with its contents; a user's own
; "<folder>.old" or "<folder>.new" never is.

; $3: a new folder "<install folder>.<$2>-<process>-<n>" holding the marker, "" when none could
; be made.
Function MakeMarkedFolder
  Push $4
  Push $5
  Push $6
  ${GetParent} $INSTDIR $4
  CreateDirectory $4
  System::Call 'kernel32::GetCurrentProcessId() i .r4'
  StrCpy $5 0
  StrCpy $6 0
  ${Do}
    StrCpy $3 "$INSTDIR.$2-$4-$5"
    ; Fails when the name is taken: the folder is this run's only when this call made it.
    System::Call 'kernel32::CreateDirectoryW(w r3, p 0) i .r6'
    ${If} $6 != 0
      ClearErrors
      FileOpen $6 "$3\${MARKER}" w
      ${IfNot} ${Errors}
        FileWriteUTF16LE /BOM $6 "$INSTDIR$\r$\n"
        FileWriteUTF16LE $6 "Made by the ${PRODUCT} setup program while it installs into the "
        FileWriteUTF16LE $6 "folder above; it removes this folder when done.$\r$\n"
        FileClose $6
        ${Break}
      ${EndIf}
      RMDir $3
      StrCpy $5 100
    ${EndIf}
    IntOp $5 $5 + 1
  ${LoopUntil} $5 >= 100
  ${If} $5 >= 100
    StrCpy $3 ""
  ${EndIf}
  Pop $6
  Pop $5
  Pop $4
FunctionEnd

; Removes the folder $2 with its contents when its marker names this install folder.
Function RemoveMarkedFolder
  Push $4
  Push $5
  ${If} $2 != ""
    ClearErrors
    FileOpen $4 "$2\${MARKER}" r
    ${IfNot} ${Errors}
      FileReadUTF16LE $4 $5
      FileClose $4
      ${TrimNewLines} $5 $5
      ${If} $5 == $INSTDIR
        RMDir /r $2
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Pop $5
  Pop $4
FunctionEnd

; Once a complete install is in place: the staging and backup folders of earlier runs that were
; cut off (a power loss, a killed process) or whose previous version could not be put back.
Function RemoveLeftovers
  Push $6
  Push $7
  Push $8
  Push $9
  ${GetParent} $INSTDIR $6
  ${ForEach} $7 0 1 + 1
    ${If} $7 == 0
      FindFirst $8 $9 "$INSTDIR.old-*"
    ${Else}
      FindFirst $8 $9 "$INSTDIR.new-*"
    ${EndIf}
    ${DoWhile} $9 != ""
      StrCpy $2 "$6\$9"
      Call RemoveMarkedFolder
      FindNext $8 $9
    ${Loop}
    FindClose $8
  ${Next}
  Pop $9
  Pop $8
  Pop $7
  Pop $6
FunctionEnd

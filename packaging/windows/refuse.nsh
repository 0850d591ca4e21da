; What the setup file, its uninstaller and the MSI's check (running-check.nsi) share: the
; exit code for a running vumo.exe and the functions that end them with an exit code.
;   Refuse: appends "Vumo <version> <what>: <text> (exit code <code>)" to
;     %TEMP%\vumo-setup.log (UTF-16, which Notepad reads) and quits with the code, after a
;     message unless silent;
;   RefuseWhileRunning: refuses with 4 when vumo.exe runs from folder $0, which Windows
;     tells by keeping a running program's file from being opened for writing.
; The includer has loaded the Japanese and English languages.
!define EXIT_RUNNING 4

LangString Running ${LANG_JAPANESE} "Vumo が $0 から起動しています。Vumo を終了してから、もう一度お試しください。"
LangString Running ${LANG_ENGLISH} "Vumo is running from $0. Close Vumo and try again."

!macro REFUSE_FUNCTIONS PREFIX WHAT
Function ${PREFIX}Refuse
  Exch $1  ; the exit code
  Exch
  Exch $2  ; the text
  ClearErrors
  FileOpen $3 "$TEMP\vumo-setup.log" a
  ${IfNot} ${Errors}
    FileSeek $3 0 END $4
    ${If} $4 == 0
      FileWriteUTF16LE /BOM $3 ""
    ${EndIf}
    FileWriteUTF16LE $3 "Vumo ${VERSION} ${WHAT}: $2 (exit code $1)$\r$\n"
    FileClose $3
  ${EndIf}
  MessageBox MB_ICONSTOP|MB_OK "$2" /SD IDOK
  SetErrorLevel $1
  Quit
FunctionEnd

Function ${PREFIX}RefuseWhileRunning
  ${If} ${FileExists} "$0\vumo.exe"
    ClearErrors
    FileOpen $1 "$0\vumo.exe" a
    ${If} ${Errors}
      Push "$(Running)"
      Push ${EXIT_RUNNING}
      Call ${PREFIX}Refuse
    ${EndIf}
    FileClose $1
  ${EndIf}
FunctionEnd
!macroend

; The MSI's check that vumo.exe does not run from a folder that the install replaces, with
; the setup file's own test, exit code (4) and log line. Written for tools/windows/pack.sh,
; which defines VERSION and OUTFILE; the MSI runs it, before it changes anything, as
;   running-check.exe /INSTALLDIR=<folder> /REMEMBERED=<folder> /SETUP=<folder>
; where an empty folder is not checked.
Unicode true
Target amd64-unicode  ; the 32-bit stub would not run on 64-bit-only systems
SetCompressor zlib
RequestExecutionLevel user
SilentInstall silent
Name "Vumo ${VERSION}"
OutFile "${OUTFILE}"

!include FileFunc.nsh
!include LogicLib.nsh
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Japanese.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
!include "refuse.nsh"
!insertmacro REFUSE_FUNCTIONS "" MSI

!macro CHECK_FOLDER OPTION
  ClearErrors
  ${GetOptions} $R0 "${OPTION}" $0
  ${IfNot} ${Errors}
  ${AndIf} $0 != ""
    Call RefuseWhileRunning
  ${EndIf}
!macroend

Function .onInit
  ${GetParameters} $R0
  !insertmacro CHECK_FOLDER /INSTALLDIR=
  !insertmacro CHECK_FOLDER /REMEMBERED=
  !insertmacro CHECK_FOLDER /SETUP=
FunctionEnd

Section  ; nothing to install: exit code 0
SectionEnd

; The Vumo installer, pages in Japanese or English, silent with /S. Written for
; tools/windows/pack.sh, which defines VERSION, PUBLISHER, ICON, OUTFILE and the two file
; lists FILES_INSTALL and FILES_UNINSTALL, and UNINSTALLER_FINALIZE when it signs.
;
; Per machine into Program Files by an administrator; per user into
; %LOCALAPPDATA%\Programs\Vumo with /CURRENTUSER, or when started without administrator
; rights. /NODESKTOP leaves out the desktop shortcut. An installed Vumo of the same scope is
; removed first by its own uninstaller, wherever it is; a newer one is never replaced.
; Every refusal is written to %TEMP%\vumo-setup.log and ends with its own exit code:
;   3  a newer Vumo is installed          4  vumo.exe is running from the folder
;   5  the folder cannot be created       6  the earlier version's uninstaller failed
Unicode true
Target amd64-unicode  ; the 32-bit stub would not run on 64-bit-only systems
SetCompressor /SOLID lzma
; Administrators are asked to elevate; anybody else installs for themselves.
RequestExecutionLevel highest
ManifestDPIAware true
ManifestSupportedOS all

!include MUI2.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vumo"
!define EXIT_NEWER_INSTALLED 3
!define EXIT_RUNNING 4
!define EXIT_FOLDER 5
!define EXIT_OLD_UNINSTALLER 6

!ifdef UNINSTALLER_FINALIZE
  !uninstfinalize '${UNINSTALLER_FINALIZE}'
!endif

Name "Vumo ${VERSION}"
OutFile "${OUTFILE}"
; No InstallDir: $INSTDIR stays empty unless /D= gives it, and .onInit chooses the scope's.
BrandingText "Vumo ${VERSION}"
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Vumo"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Vumo ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${COPYRIGHT}"

Var PerUser          ; 1 for a per-user install (HKCU, the user's own folders)
Var LanguageTitle    ; the language dialog in the system's language
Var LanguageQuestion
Var OldUninstaller   ; the installed Vumo's uninstaller and folder, if any
Var OldFolder
Var CreatedFolders   ; parents of the install folder that this install created, "|" between

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The chosen language is kept for the uninstaller, under the uninstall entry of the scope.
!define MUI_LANGDLL_REGISTRY_ROOT SHCTX
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_LANGDLL_WINDOWTITLE "$LanguageTitle"
!define MUI_LANGDLL_INFO "$LanguageQuestion"

!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckFolderLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
; Started through the shell, Vumo runs as the logged-on user, not as the administrator
; whose rights the installer holds: its pictures go to that user's folder.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString NameProgram ${LANG_JAPANESE} "Vumo 本体"
LangString NameProgram ${LANG_ENGLISH} "Vumo"
LangString NameDesktop ${LANG_JAPANESE} "デスクトップのショートカット"
LangString NameDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString DescProgram ${LANG_JAPANESE} "プログラム、データファイル、スタートメニューのショートカット"
LangString DescProgram ${LANG_ENGLISH} "The program, its data files and a Start-menu shortcut"
LangString DescDesktop ${LANG_JAPANESE} "デスクトップに Vumo のショートカットを置きます"
LangString DescDesktop ${LANG_ENGLISH} "A shortcut to Vumo on the desktop"
LangString NewerInstalled ${LANG_JAPANESE} "Vumo $0 がインストールされています。これより古い Vumo ${VERSION} はインストールできません。"
LangString NewerInstalled ${LANG_ENGLISH} "Vumo $0 is installed. The older Vumo ${VERSION} cannot be installed over it."
LangString Running ${LANG_JAPANESE} "Vumo が $0 から起動しています。Vumo を終了してから、もう一度お試しください。"
LangString Running ${LANG_ENGLISH} "Vumo is running from $0. Close Vumo and try again."
LangString NoFolder ${LANG_JAPANESE} "フォルダー $INSTDIR を作成できません。"
LangString NoFolder ${LANG_ENGLISH} "The folder $INSTDIR cannot be created."
LangString OldUninstallerFailed ${LANG_JAPANESE} "インストール済みの Vumo $0 を削除できませんでした。"
LangString OldUninstallerFailed ${LANG_ENGLISH} "The installed Vumo $0 could not be removed."

; Both dialogs ask in the system's language; NSIS has set $LANGUAGE from it.
!macro LANGUAGE_DIALOG_TEXTS
  ${If} $LANGUAGE == ${LANG_JAPANESE}
    StrCpy $LanguageTitle "言語の選択"
    StrCpy $LanguageQuestion "言語を選んでください。"
  ${Else}
    StrCpy $LanguageTitle "Installer Language"
    StrCpy $LanguageQuestion "Please select a language."
  ${EndIf}
!macroend

; Appends a line to %TEMP%\vumo-setup.log (UTF-16, which Notepad reads) and ends the
; installer with the given exit code, after a message unless silent.
!macro REFUSE CODE TEXT
  Push "${TEXT}"
  Push ${CODE}
  Call Refuse
!macroend
Function Refuse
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
    FileWriteUTF16LE $3 "Vumo ${VERSION} setup: $2 (exit code $1)$\r$\n"
    FileClose $3
  ${EndIf}
  MessageBox MB_ICONSTOP|MB_OK "$2" /SD IDOK
  SetErrorLevel $1
  Quit
FunctionEnd

; Removes the folders of a "|"-separated list (innermost first) that are empty.
!macro REMOVE_CREATED_FOLDERS PREFIX
Function ${PREFIX}RemoveCreatedFolders
  Exch $0
  ${Do}
    ${WordFind} $0 "|" "+1" $1
    ${If} $1 == $0  ; no "|" left
      ${Break}
    ${EndIf}
    RMDir "$1"
    ${WordFind} $0 "|" "+1}" $0
  ${Loop}
  Pop $0
FunctionEnd
!macroend
!insertmacro REMOVE_CREATED_FOLDERS ""
!insertmacro REMOVE_CREATED_FOLDERS "un."

; Whether vumo.exe runs from folder $0: Windows keeps a running program's file from being
; opened for writing.
Function RefuseWhileRunning
  ${If} ${FileExists} "$0\vumo.exe"
    ClearErrors
    FileOpen $1 "$0\vumo.exe" a
    ${If} ${Errors}
      !insertmacro REFUSE ${EXIT_RUNNING} "$(Running)"
    ${EndIf}
    FileClose $1
  ${EndIf}
FunctionEnd

Function CheckFolderLeave
  StrCpy $0 $INSTDIR
  Call RefuseWhileRunning
FunctionEnd

Function RunAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\vumo.exe"'
FunctionEnd

Section "!$(NameProgram)" SectionProgram
  SectionIn RO
  StrCpy $0 $INSTDIR
  Call RefuseWhileRunning
  ${If} $OldFolder != ""
    StrCpy $0 $OldFolder
    Call RefuseWhileRunning
  ${EndIf}

  ; The earlier version goes first, by its own uninstaller, which knows its own files; run
  ; in place (_?=), it leaves itself and its folder, which go here.
  ${If} $OldUninstaller != ""
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
    ClearErrors
    ExecWait '"$OldUninstaller" /S _?=$OldFolder' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      !insertmacro REFUSE ${EXIT_OLD_UNINSTALLER} "$(OldUninstallerFailed)"
    ${EndIf}
    Delete "$OldUninstaller"
    RMDir "$OldFolder"
    Push $R0
    Call RemoveCreatedFolders
  ${EndIf}

  ; The parents of the install folder that do not exist yet, innermost first: the
  ; uninstaller removes them again when they are empty.
  StrCpy $CreatedFolders ""
  StrCpy $0 $INSTDIR
  ${Do}
    ${GetParent} $0 $0
    ${If} $0 == ""
    ${OrIf} ${FileExists} "$0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $CreatedFolders "$CreatedFolders$0|"
  ${Loop}
  ClearErrors
  CreateDirectory "$INSTDIR"
  ${If} ${Errors}
  ${OrIfNot} ${FileExists} "$INSTDIR\*.*"
    !insertmacro REFUSE ${EXIT_FOLDER} "$(NoFolder)"
  ${EndIf}

  !include "${FILES_INSTALL}"
  SetOutPath "$INSTDIR"  ; the shortcuts start in the install folder, where the data files are
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vumo.lnk" "$INSTDIR\vumo.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Vumo"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vumo.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedFolders" "$CreatedFolders"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(NameDesktop)" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\Vumo.lnk" "$INSTDIR\vumo.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DescProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} $(DescDesktop)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; After the sections, whose indices it uses.
Function .onInit
  SetRegView 64
  ${GetParameters} $R0
  ; NSIS drops a /D= folder whose drive is missing, from $INSTDIR and from $CMDLINE, without
  ; a word; taken back from the process's own command line, the install refuses it.
  ${If} $INSTDIR == ""
    System::Call 'kernel32::GetCommandLineW() t .R1'
    ${WordFind} $R1 " /D=" "+1}" $R2
    ${If} $R2 != $R1
      StrCpy $INSTDIR $R2
    ${EndIf}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/CURRENTUSER" $R1
  ${IfNot} ${Errors}
    StrCpy $PerUser 1
  ${Else}
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 == "Admin"
      StrCpy $PerUser 0
    ${Else}
      StrCpy $PerUser 1
    ${EndIf}
  ${EndIf}
  ${If} $PerUser == 1
    SetShellVarContext current
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Vumo"
    ${EndIf}
  ${Else}
    SetShellVarContext all
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\Vumo"
    ${EndIf}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NODESKTOP" $R1
  ${IfNot} ${Errors}
    !insertmacro UnselectSection ${SectionDesktop}
  ${EndIf}

  !insertmacro LANGUAGE_DIALOG_TEXTS
  !insertmacro MUI_LANGDLL_DISPLAY

  ; The installed Vumo of this scope, found by its uninstall entry.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $OldFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    ${VersionCompare} $0 ${VERSION} $1
    ${If} $1 == 1
      !insertmacro REFUSE ${EXIT_NEWER_INSTALLED} "$(NewerInstalled)"
    ${EndIf}
    ${If} ${FileExists} "$OldFolder\uninstall.exe"
      StrCpy $OldUninstaller "$OldFolder\uninstall.exe"
    ${EndIf}
  ${EndIf}
FunctionEnd

; The scope is the one whose uninstall entry names this folder.
Function un.onInit
  SetRegView 64
  SetShellVarContext current
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != $INSTDIR
    SetShellVarContext all
  ${EndIf}
  !insertmacro LANGUAGE_DIALOG_TEXTS
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

; Removes exactly the installed files, so that nothing else that shares the folder is lost,
; then the folders this install created, when they are empty.
Section "Uninstall"
  Delete "$SMPROGRAMS\Vumo.lnk"
  Delete "$DESKTOP\Vumo.lnk"
  !include "${FILES_UNINSTALL}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
  Push $0
  Call un.RemoveCreatedFolders
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

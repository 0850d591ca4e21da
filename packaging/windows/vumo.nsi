; The Vumo installer, pages in Japanese or English, silent with /S (or /s). Written for
; tools/windows/pack.sh, which defines VERSION, VERSION_ORDER (the version as a string that
; sorts as versions do), UPGRADE_CODE (the MSI's), PUBLISHER, WEBSITE, ICON, OUTFILE and the
; two file lists FILES_INSTALL and FILES_UNINSTALL, and UNINSTALLER_FINALIZE when it signs.
;
; Per machine into Program Files by an administrator; per user into
; %LOCALAPPDATA%\Programs\Vumo with /CURRENTUSER, or when started without administrator
; rights. /NODESKTOP leaves out the desktop shortcut, /DESKTOP puts it back.
; One Vumo at a time: the installed one of the same scope, from this setup file or from the
; MSI, is removed first by its own uninstaller, wherever it is, and its folder and desktop
; choice stay unless the command line gives others; a newer one is never replaced; nothing
; is installed per user beside a per-machine Vumo, or the other way round.
; Every refusal is written to %TEMP%\vumo-setup.log and ends with its own exit code:
;   3  a newer Vumo is installed          4  vumo.exe is running from the folder
;   5  the folder cannot be created       6  the earlier version's uninstaller failed
;   7  Vumo is installed in the other scope
; The uninstaller, run as the entry's QuietUninstallString has it (in place, with _?=),
; returns only when everything is removed; it refuses with 4 while vumo.exe runs. The
; installers run it with /UPGRADE as well, and remove its own file themselves.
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
!define MSI_OPTIONS_KEY "Software\Vumo"  ; where the MSI remembers its folder and desktop choice
!define EXIT_NEWER_INSTALLED 3
!define EXIT_FOLDER 5
!define EXIT_OLD_UNINSTALLER 6
!define EXIT_OTHER_SCOPE 7
!define MOVEFILE_REPLACE_EXISTING 1
!define MOVEFILE_DELAY_UNTIL_REBOOT 4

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
Var MsiProduct       ; the product code, version and folder of a Vumo from the MSI, if any
Var MsiVersion
Var MsiFolder
Var CreatedFolders   ; parents of the install folder that this install created, "|" between
Var ByInstaller      ; 1 when an installer runs the uninstaller (/UPGRADE) and removes it after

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
LangString NewerMsiInstalled ${LANG_JAPANESE} "Vumo $0 が MSI でインストールされています。これより古い Vumo ${VERSION} はインストールできません。"
LangString NewerMsiInstalled ${LANG_ENGLISH} "Vumo $0 is installed by its MSI. The older Vumo ${VERSION} cannot be installed over it."
LangString InstalledForAll ${LANG_JAPANESE} "Vumo $0 がすべてのユーザー用にインストールされています。現在のユーザー用には重ねてインストールしません。"
LangString InstalledForAll ${LANG_ENGLISH} "Vumo $0 is installed for all users. It is not installed a second time for the current user."
LangString InstalledForUser ${LANG_JAPANESE} "Vumo $0 が現在のユーザー用に $1 にインストールされています。先にそれをアンインストールしてください。"
LangString InstalledForUser ${LANG_ENGLISH} "Vumo $0 is installed for the current user in $1. Uninstall it first."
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

; /s counts as /S: a lower-case one must not bring up the language question and wait for an
; answer that a deployment running as SYSTEM can never give.
!macro SILENT_FROM_COMMAND_LINE
  ${GetParameters} $R0
  ClearErrors
  ${WordFind} " $R0 " " /S " "E+1{" $R1  ; either case
  ${IfNot} ${Errors}
    SetSilent silent
  ${EndIf}
!macroend

!include "refuse.nsh"
!insertmacro REFUSE_FUNCTIONS "" setup
!insertmacro REFUSE_FUNCTIONS "un." uninstall
!macro REFUSE CODE TEXT
  Push "${TEXT}"
  Push ${CODE}
  Call Refuse
!macroend

; Removes the folders of a "|"-separated list (innermost first) that are empty, or with
; /REBOOTOK those that are empty when Windows next starts.
!macro REMOVE_CREATED_FOLDERS PREFIX SUFFIX FLAG
Function ${PREFIX}RemoveCreatedFolders${SUFFIX}
  Exch $0
  ${Do}
    ${WordFind} $0 "|" "+1" $1
    ${If} $1 == $0  ; no "|" left
      ${Break}
    ${EndIf}
    RMDir ${FLAG} "$1"
    ${WordFind} $0 "|" "+1}" $0
  ${Loop}
  Pop $0
FunctionEnd
!macroend
!insertmacro REMOVE_CREATED_FOLDERS "" "" ""
!insertmacro REMOVE_CREATED_FOLDERS "un." "" ""
!insertmacro REMOVE_CREATED_FOLDERS "un." "AtRestart" "/REBOOTOK"

Function CheckFolderLeave
  StrCpy $0 $INSTDIR
  Call RefuseWhileRunning
FunctionEnd

Function RunAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\vumo.exe"'
FunctionEnd

; The Vumo that the MSI installed, found by its UpgradeCode: $MsiProduct, $MsiVersion and
; the folder it remembers, without the final backslash, in $MsiFolder.
Function FindMsiInstall
  System::Call 'msi::MsiEnumRelatedProductsW(w "${UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
  ${If} $0 != 0
    Return
  ${EndIf}
  StrCpy $MsiProduct $1
  System::Call 'msi::MsiGetProductInfoW(w r1, w "VersionString", w .r2, *i ${NSIS_MAX_STRLEN}) i .r0'
  StrCpy $MsiVersion $2
  ReadRegStr $MsiFolder HKLM "${MSI_OPTIONS_KEY}" "InstallDir"
  StrCpy $0 $MsiFolder 1 -1
  ${If} $0 == "\"
    StrCpy $MsiFolder $MsiFolder -1
  ${EndIf}
FunctionEnd

Section "!$(NameProgram)" SectionProgram
  SectionIn RO
  StrCpy $0 $INSTDIR
  Call RefuseWhileRunning
  ${If} $OldFolder != ""
    StrCpy $0 $OldFolder
    Call RefuseWhileRunning
  ${EndIf}
  ${If} $MsiFolder != ""
    StrCpy $0 $MsiFolder
    Call RefuseWhileRunning
  ${EndIf}

  ; The MSI's Vumo goes by Windows Installer, which knows its files.
  ${If} $MsiProduct != ""
    StrCpy $0 $MsiVersion
    ClearErrors
    ExecWait '"$SYSDIR\msiexec.exe" /x $MsiProduct /qn /norestart' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      !insertmacro REFUSE ${EXIT_OLD_UNINSTALLER} "$(OldUninstallerFailed)"
    ${EndIf}
  ${EndIf}

  ; The earlier version of the setup file goes by its own uninstaller, which knows its own
  ; files; run in place (_?=), it returns when done. Older ones leave themselves and their
  ; folder, which go here.
  ${If} $OldUninstaller != ""
    ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
    ClearErrors
    ExecWait '"$OldUninstaller" /S /UPGRADE _?=$OldFolder' $1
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
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "VersionOrder" "${VERSION_ORDER}"  ; for the MSI's conditions
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "${WEBSITE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vumo.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallerLanguage" "$LANGUAGE"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" "0"  ; 1 from the section below
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "CreatedFolders" "$CreatedFolders"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(NameDesktop)" SectionDesktop
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\Vumo.lnk" "$INSTDIR\vumo.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" "1"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DescProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} $(DescDesktop)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; After the sections, whose indices it uses.
Function .onInit
  SetRegView 64
  !insertmacro SILENT_FROM_COMMAND_LINE
  ; NSIS drops a /D= folder whose drive is missing, from $INSTDIR and from $CMDLINE, without
  ; a word, and does not see a quoted "/D=...", as PowerShell passes a folder with spaces.
  ; Taken back from the process's own command line, a quoted folder is used and one on a
  ; missing drive refused (exit code 5).
  ${If} $INSTDIR == ""
    System::Call 'kernel32::GetCommandLineW() t .R1'
    ${WordFind} $R1 ' "/D=' "+1}" $R2
    ${If} $R2 != $R1
      ${WordFind} $R2 '"' "+1{" $INSTDIR
    ${Else}
      ${WordFind} $R1 " /D=" "+1}" $R2
      ${If} $R2 != $R1
        StrCpy $INSTDIR $R2
      ${EndIf}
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
  ${Else}
    SetShellVarContext all
  ${EndIf}

  !insertmacro LANGUAGE_DIALOG_TEXTS
  !insertmacro MUI_LANGDLL_DISPLAY

  ; The installed Vumo of this scope, found by its uninstall entry or, per machine, by the
  ; MSI's UpgradeCode.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ReadRegStr $OldFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $R3 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 != ""
    ${VersionCompare} $0 ${VERSION} $1
    ${If} $1 == 1
      !insertmacro REFUSE ${EXIT_NEWER_INSTALLED} "$(NewerInstalled)"
    ${EndIf}
    ${If} ${FileExists} "$OldFolder\uninstall.exe"
      StrCpy $OldUninstaller "$OldFolder\uninstall.exe"
    ${EndIf}
  ${EndIf}
  Call FindMsiInstall
  ${If} $PerUser == 1
    ; Not a second copy for this user beside the one for everybody.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 == ""
      StrCpy $0 $MsiVersion
    ${EndIf}
    ${If} $0 != ""
      !insertmacro REFUSE ${EXIT_OTHER_SCOPE} "$(InstalledForAll)"
    ${EndIf}
  ${Else}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "DisplayVersion"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
      !insertmacro REFUSE ${EXIT_OTHER_SCOPE} "$(InstalledForUser)"
    ${EndIf}
    ${If} $MsiVersion != ""
      StrCpy $0 $MsiVersion
      ${VersionCompare} $0 ${VERSION} $1
      ${If} $1 == 1
        !insertmacro REFUSE ${EXIT_NEWER_INSTALLED} "$(NewerMsiInstalled)"
      ${EndIf}
      ${If} $OldFolder == ""
        StrCpy $OldFolder $MsiFolder
        ReadRegStr $R3 HKLM "${MSI_OPTIONS_KEY}" "Desktop"
      ${EndIf}
    ${EndIf}
  ${EndIf}

  ; An upgrade keeps the folder and the desktop choice of the installed Vumo unless the
  ; command line gives others.
  StrCpy $R1 $INSTDIR 1
  ${If} $R1 == '"'  ; /D="..."
    StrCpy $INSTDIR $INSTDIR "" 1
    ${WordFind} $INSTDIR '"' "+1{" $INSTDIR
  ${EndIf}
  ${If} $INSTDIR == ""
    StrCpy $INSTDIR $OldFolder
  ${EndIf}
  ${If} $INSTDIR == ""
  ${AndIf} $PerUser == 1
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Vumo"
  ${ElseIf} $INSTDIR == ""
    StrCpy $INSTDIR "$PROGRAMFILES64\Vumo"
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NODESKTOP" $R1
  ${IfNot} ${Errors}
    StrCpy $R3 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    StrCpy $R3 1
  ${EndIf}
  ${If} $R3 == 0
    !insertmacro UnselectSection ${SectionDesktop}
  ${EndIf}
FunctionEnd

; The scope is the one whose uninstall entry names this folder.
Function un.onInit
  SetRegView 64
  !insertmacro SILENT_FROM_COMMAND_LINE
  SetShellVarContext current
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != $INSTDIR
    SetShellVarContext all
  ${EndIf}
  !insertmacro LANGUAGE_DIALOG_TEXTS
  !insertmacro MUI_UNGETLANGUAGE
  ClearErrors
  ${GetOptions} $R0 "/UPGRADE" $0
  ${IfNot} ${Errors}
    StrCpy $ByInstaller 1
  ${EndIf}
  StrCpy $0 $INSTDIR
  Call un.RefuseWhileRunning
FunctionEnd

; Removes exactly the installed files, so that nothing else that shares the folder is lost,
; then the folders this install created, when they are empty.
Section "Uninstall"
  Delete "$SMPROGRAMS\Vumo.lnk"
  Delete "$DESKTOP\Vumo.lnk"
  !include "${FILES_UNINSTALL}"
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "CreatedFolders"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  Delete "$INSTDIR\uninstall.exe"
  ; Run in place (_?=), so that it returns only when all is done, the uninstaller cannot
  ; delete its own file; Windows lets a running program's file be renamed, though, so it
  ; moves into the temporary folder, to be deleted when Windows next starts. Where it
  ; cannot (the temporary folder on another drive), it and the folders go then.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
  ${AndIf} $ByInstaller != 1
    GetTempFileName $0
    System::Call 'kernel32::MoveFileExW(w "$INSTDIR\uninstall.exe", w r0, i ${MOVEFILE_REPLACE_EXISTING}) i .r1'
    ${If} $1 != 0
      System::Call 'kernel32::MoveFileExW(w r0, p 0, i ${MOVEFILE_DELAY_UNTIL_REBOOT})'
    ${Else}
      Delete $0
      Delete /REBOOTOK "$INSTDIR\uninstall.exe"
      RMDir /REBOOTOK "$INSTDIR"
      Push $R0
      Call un.RemoveCreatedFoldersAtRestart
      Return
    ${EndIf}
  ${EndIf}
  RMDir "$INSTDIR"
  Push $R0
  Call un.RemoveCreatedFolders
SectionEnd

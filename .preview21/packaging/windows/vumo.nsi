; The Vumo installer: per machine into Program Files, pages in Japanese or English,
; silent with /S. Written for tools/windows/build.sh, which defines VERSION, PUBLISHER,
; ICON, OUTFILE and the two file lists FILES_INSTALL and FILES_UNINSTALL.
Unicode true
Target amd64-unicode  ; the 32-bit stub would not run on 64-bit-only systems
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vumo"

Name "Vumo ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vumo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Vumo ${VERSION}"
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Vumo"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "Vumo ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The chosen language is kept for the uninstaller, under the uninstall entry.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\vumo.exe"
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

Function .onInit
  SetRegView 64
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Section "!$(NameProgram)" SectionProgram
  SectionIn RO
  SetShellVarContext all
  !include "${FILES_INSTALL}"
  SetOutPath "$INSTDIR"  ; the shortcuts start in the install folder, where the data files are
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Vumo.lnk" "$INSTDIR\vumo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vumo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vumo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "$(NameDesktop)" SectionDesktop
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\Vumo.lnk" "$INSTDIR\vumo.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DescProgram)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} $(DescDesktop)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function un.onInit
  SetRegView 64
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

; Removes exactly the installed files, so that nothing else that shares the folder is lost.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Vumo.lnk"
  Delete "$DESKTOP\Vumo.lnk"
  !include "${FILES_UNINSTALL}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

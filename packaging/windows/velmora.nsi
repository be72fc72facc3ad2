; The Windows installer: per user, no administrator rights. Made by
; scripts/package with Debian's makensis:
;   makensis -DTARGET=x86-unicode|amd64-unicode -DNAMES=<velmora.nsh>
;            -DFILES=<files.nsh> -DOUTFILE=<setup.exe> velmora.nsi
; NAMES holds the version, company and saved-game keys (made by CMake),
; FILES the macros that install and remove this version's files, one by one.
; An installation over an earlier one first runs the earlier uninstaller,
; which removes exactly the files it installed; no file of an older version
; stays behind.
Unicode true
Target ${TARGET}
!include "${NAMES}"
!include "${FILES}"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Velmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define UNINSTALLER "Uninstall.exe"
; The shell is told of a changed association (SHCNE_ASSOCCHANGED, SHCNF_IDLIST).
!define TELL_THE_SHELL "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
ManifestDPIAware true
Icon "${__FILEDIR__}\..\..\assets\icons\velmora.ico"
UninstallIcon "${__FILEDIR__}\..\..\assets\icons\velmora.ico"
SetCompressor /SOLID lzma
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetShellVarContext current
  !if ${TARGET} == amd64-unicode
    ${IfNot} ${RunningX64}
      MessageBox MB_ICONSTOP "This is the 64-bit ${PRODUCT}; this Windows needs the 32-bit one (win32)." /SD IDOK
      Abort
    ${EndIf}
  !endif
FunctionEnd

; Runs the uninstaller of an earlier installation, wherever it was made, in
; its place (_?=) and waiting for it; then only that uninstaller is left.
Function RemoveEarlierVersion
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\${UNINSTALLER}"
    Return
  ${EndIf}
  ExecWait '"$0\${UNINSTALLER}" /S /UPGRADE _?=$0'
  Delete "$0\${UNINSTALLER}"
  RMDir "$0"
FunctionEnd

Section
  Call RemoveEarlierVersion
  !insertmacro InstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The shortcut starts the program in its own folder.
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

; /UPGRADE (from a newer installer) removes the files alone: the shortcut,
; the entry and the association are the newer version's as well.
Section "Uninstall"
  !insertmacro RemoveFiles
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ClearErrors
  ${GetOptions} $CMDLINE "/UPGRADE" $0
  ${If} ${Errors}
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The keys that the program's Game > UnRegistry removes, and no other.
    DeleteRegKey HKCU "Software\Classes\${SAVED_GAME_EXTENSION}"
    DeleteRegKey HKCU "Software\Classes\${SAVED_GAME_TYPE}"
    System::Call "${TELL_THE_SHELL}"
  ${EndIf}
SectionEnd

@echo off
rem Makes kolt-kiosk.exe the shell of one local account on Windows Pro or
rem Home (Winlogon\Shell in that account's own registry hive; every other
rem account keeps Explorer). Run from an elevated command prompt while that
rem account is signed out:
rem   user-shell.cmd KOLT          set up
rem   user-shell.cmd KOLT undo     back to Explorer for that account
rem Automatic sign-in is left to the operator (see the guide).
setlocal
if "%~1"=="" (
    echo usage: user-shell.cmd USER [undo]
    exit /b 2
)
set "user=%~1"
set "hive=%SystemDrive%\Users\%user%\NTUSER.DAT"
set "kiosk=%ProgramFiles%\KOLT\kolt-kiosk.exe"
set "key=HKU\KOLT-kiosk-user\Software\Microsoft\Windows NT\CurrentVersion\Winlogon"
if not exist "%hive%" (
    echo %hive% does not exist: sign in once as %user%, sign out, and run this again.
    exit /b 1
)
reg load HKU\KOLT-kiosk-user "%hive%" >nul || (
    echo The hive of %user% cannot be loaded: is %user% still signed in?
    exit /b 1
)
if /i "%~2"=="undo" (
    reg delete "%key%" /v Shell /f >nul 2>&1
    echo %user% has Explorer again from the next sign-in.
) else (
    reg add "%key%" /v Shell /t REG_SZ /d "\"%kiosk%\"" /f >nul
    echo kolt-kiosk.exe is the shell of %user% from the next sign-in.
)
reg unload HKU\KOLT-kiosk-user >nul
endlocal

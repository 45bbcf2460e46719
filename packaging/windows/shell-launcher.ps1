# Makes kolt-kiosk.exe the shell of one local account with Shell Launcher v2
# (Windows 10/11 Enterprise, Education, IoT Enterprise). Every other account
# keeps Explorer. Run in an elevated PowerShell:
#   .\shell-launcher.ps1 -User KOLT          set up
#   .\shell-launcher.ps1 -User KOLT -Undo    back to Explorer for everyone
# The Shell Launcher feature is turned on if needed (a restart may follow).
# The configuration goes through the Assigned Access WMI bridge, which only
# the SYSTEM account may write: the script asks for PsExec's "-s" when it is
# not run as SYSTEM (psexec.exe -i -s powershell.exe -File shell-launcher.ps1 ...).
param(
    [Parameter(Mandatory = $true)][string]$User,
    [switch]$Undo,
    [string]$Kiosk = "$env:ProgramFiles\KOLT\kolt-kiosk.exe"
)
$ErrorActionPreference = 'Stop'

$feature = Get-WindowsOptionalFeature -Online -FeatureName Client-EmbeddedShellLauncher
if ($feature.State -ne 'Enabled' -and -not $Undo) {
    Enable-WindowsOptionalFeature -Online -FeatureName Client-EmbeddedShellLauncher -NoRestart | Out-Null
    Write-Host "Shell Launcher turned on; restart Windows if it asks, then run this again."
}
if ([Security.Principal.WindowsIdentity]::GetCurrent().User.Value -ne 'S-1-5-18') {
    throw "Run this as SYSTEM: psexec.exe -i -s powershell.exe -File `"$PSCommandPath`" -User $User"
}

$bridge = Get-CimInstance -Namespace 'root\cimv2\mdm\dmmap' -ClassName 'MDM_AssignedAccess'
if ($Undo) {
    $bridge.ShellLauncher = $null
    Set-CimInstance -CimInstance $bridge
    Write-Host "Shell Launcher configuration removed: every account has Explorer again."
    return
}
$profileId = '{6F1E2D3C-4B5A-4978-8A6B-5C4D3E2F1A0B}'
$xml = @"
<?xml version="1.0" encoding="utf-8"?>
<ShellLauncherConfiguration xmlns="http://schemas.microsoft.com/ShellLauncher/2018/Configuration"
    xmlns:V2="http://schemas.microsoft.com/ShellLauncher/2019/Configuration">
  <Profiles>
    <DefaultProfile>
      <Shell Shell="%SystemRoot%\explorer.exe"><DefaultAction Action="RestartShell"/></Shell>
    </DefaultProfile>
    <Profile Id="$profileId">
      <Shell Shell="$Kiosk" V2:AppType="Desktop" V2:AllAppsFullScreen="true">
        <DefaultAction Action="RestartShell"/>
      </Shell>
    </Profile>
  </Profiles>
  <Configs>
    <Config>
      <Account Name="$env:COMPUTERNAME\$User"/>
      <Profile Id="$profileId"/>
    </Config>
  </Configs>
</ShellLauncherConfiguration>
"@
$bridge.ShellLauncher = [System.Net.WebUtility]::HtmlEncode($xml)
Set-CimInstance -CimInstance $bridge
Write-Host "kolt-kiosk.exe is the shell of $User from the next sign-in."

# shellcheck shell=bash
# A real kolt-server on a real PostgreSQL for the shell tests that send to it
# (tests/e2e/kolt_send_e2e.sh, the Wine one): made in a folder of its own
# under /tmp (run as root, the cluster runs as nobody, who must reach it),
# served on a loopback port that stays the same across restarts, and ended
# and removed by server_cleanup. The script defines fail and wait_for
# (tests/DesktopSession.sh) and sets kolt_server (the program) and
# send_compare (kolt_send_compare).

server_root=
server_pid=
server_port=
server_data=

# server_init: the cluster and its schema.
server_init() {
    server_root=$(mktemp -d /tmp/kolt-send-server-XXXXXX)
    chmod 711 "$server_root"
    server_data=$server_root/data
    local as=()
    [ "$(id -u)" -ne 0 ] || as=(--user nobody)
    "$kolt_server" init --data "$server_data" "${as[@]}" >"$server_root/init.log" 2>&1 ||
        fail "kolt-server init: $(tail -n 5 "$server_root/init.log")"
}

# server_start: serves on 127.0.0.1, the first time on a free port, then on
# the same one; returns once it says it listens.
# server_start [--tls]: with --tls over HTTPS with server_certificates' files.
server_start() {
    local listen=127.0.0.1:${server_port:-0} tls=()
    [ "${1:-}" != --tls ] || tls=(--tls-cert "$server_root/tls/server.pem" --tls-key "$server_root/tls/server.key")
    rm -f "$server_root/listening"
    "$kolt_server" run --data "$server_data" --listen "$listen" "${tls[@]}" >"$server_root/listening" \
        2>>"$server_root/server.log" &
    server_pid=$!
    said_listening() { grep -q "listening on" "$server_root/listening" 2>/dev/null; }
    wait_for 60 "kolt-server to listen" said_listening || return 1
    server_port=$(sed -n 's/.*listening on .*:\([0-9]*\).*/\1/p' "$server_root/listening" | head -n 1)
    server_url=http://127.0.0.1:$server_port
    # By name: Wine matches a certificate to DNS names only, not to IP addresses.
    [ "${1:-}" != --tls ] || server_url=https://localhost:$server_port
}

# server_certificates: a centre's authority ($server_root/tls/ca.pem) and the
# server's certificate for 127.0.0.1 signed by it (server.pem, server.key),
# readable by the cluster's user that the server runs as.
server_certificates() {
    local tls=$server_root/tls
    mkdir -p "$tls"
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >"$tls/san.ext"
    {
        openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=kolt-test-authority \
            -keyout "$tls/ca.key" -out "$tls/ca.pem" &&
            openssl req -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -keyout "$tls/server.key" -out "$tls/server.csr" &&
            openssl x509 -req -days 2 -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial \
                -extfile "$tls/san.ext" -out "$tls/server.pem"
    } >"$tls/openssl.log" 2>&1 || fail "openssl: $(tail -n 3 "$tls/openssl.log")"
    chmod 755 "$tls"
    chmod 644 "$tls/server.pem" "$tls/server.key"
}

server_kill() {
    [ -n "$server_pid" ] || return 0
    kill -KILL "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

server_stop() {
    [ -n "$server_pid" ] || return 0
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
}

# server_enrol NAME FILE: the workstation's token into FILE.
server_enrol() {
    "$kolt_server" workstation add "$1" --data "$server_data" >"$2" 2>>"$server_root/server.log" ||
        fail "kolt-server workstation add $1 failed"
}

# server_holds FOLDER [--any]: the server's store holds exactly the
# examinations of the results folder FOLDER (--any: and maybe others), each
# table byte for byte, each sidecar equal.
server_holds() {
    local out=$server_root/export
    rm -rf "$out"
    "$kolt_server" export --data "$server_data" "$out" >/dev/null 2>>"$server_root/server.log" || return 1
    "$send_compare" "$1" "$out" ${2:+"$2"} 2>"$server_root/differences"
}
server_differences() { cat "$server_root/differences" 2>/dev/null; }

server_cleanup() {
    server_kill
    if [ -n "$server_root" ]; then
        "$kolt_server" stop --data "$server_data" >/dev/null 2>&1 || true
        rm -rf "$server_root"
    fi
}

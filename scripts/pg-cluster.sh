#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, reachable only through a Unix socket in its
# own folder.
#
#   pg-cluster.sh start FOLDER   makes and starts it; prints the KARVOLA_TEST_PG* exports
#   pg-cluster.sh stop FOLDER    stops it at once and removes FOLDER
#   pg-cluster.sh run CMD ARGS   starts one in a temporary folder, runs CMD with the exports
#                                and KARVOLA_REQUIRE_PG=1, and stops it however CMD ends
#
# The server never runs as root: run as root, it runs as the `postgres` system user, which
# then owns FOLDER. Messages go to standard error; only the exports go to standard output.
set -euo pipefail

ROLE=karvola_test
MARKER=.karvola-pg-cluster

die() { echo "pg-cluster: $*" >&2; exit 1; }
say() { echo "pg-cluster: $*" >&2; }

bindir() {
  # The newest installed server (a client alone also makes a folder there).
  local d
  d=$(printf '%s\n' /usr/lib/postgresql/*/bin/initdb | sort -V | tail -n 1)
  [ -x "$d" ] || die "no PostgreSQL server under /usr/lib/postgresql (scripts/install-deps.sh installs it)"
  dirname "$d"
}

# Runs a command as the cluster's owner: `postgres` for root, else the caller. The working
# folder is / so that the postgres user never sits in a folder it cannot read.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    (cd / && runuser -u postgres -- "$@")
  else
    (cd / && "$@")
  fi
}

# A TCP port someone listens on, or one another server's Unix socket is named after.
port_taken() {
  local hex d
  hex=$(printf '%04X' "$1")
  if awk -v p="$hex" 'FNR > 1 && $4 == "0A" { a = $2; sub(/.*:/, "", a); if (a == p) f = 1 }
                      END { exit !f }' /proc/net/tcp /proc/net/tcp6 2>/dev/null; then
    return 0
  fi
  # Every bound Unix socket, wherever its folder: another cluster's .s.PGSQL.<port>.
  grep -q "/\.s\.PGSQL\.$1\$" /proc/net/unix 2>/dev/null
}

free_port() {
  local p
  for _ in $(seq 1 200); do
    p=$((40000 + RANDOM % 20000))
    port_taken "$p" || { echo "$p"; return; }
  done
  die "no free port found between 40000 and 59999"
}

random_password() {
  # Letters and digits only: it goes into URLs, ini files and SQL without quoting.
  openssl rand -base64 48 | tr -dc 'A-Za-z0-9' | cut -c1-24
}

start() {
  local folder=$1 bin port pw superpw tries
  bin=$(bindir)
  mkdir -p "$folder"
  folder=$(cd "$folder" && pwd)
  [ -z "$(ls -A "$folder")" ] || die "$folder is not empty"
  # Unix socket paths are limited to 107 bytes.
  [ ${#folder} -le 80 ] || die "folder path too long for a Unix socket: $folder"
  touch "$folder/$MARKER"
  mkdir "$folder/data" "$folder/sock"
  chmod 755 "$folder" "$folder/sock"
  chmod 700 "$folder/data"
  if [ "$(id -u)" -eq 0 ]; then
    getent passwd postgres >/dev/null || die "no 'postgres' system user (install postgresql)"
    chown -R postgres: "$folder"
    runuser -u postgres -- test -x "$folder" ||
      die "the postgres user cannot reach $folder: pick a folder outside private ones (e.g. under /tmp)"
  fi

  superpw=$(random_password)
  pw=$(random_password)
  printf '%s\n' "$superpw" >"$folder/superuser.pw"
  chmod 600 "$folder/superuser.pw"
  [ "$(id -u)" -ne 0 ] || chown postgres: "$folder/superuser.pw"
  say "initdb in $folder/data"
  as_owner "$bin/initdb" -D "$folder/data" -U postgres --pwfile="$folder/superuser.pw" \
    --auth-local=scram-sha-256 --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 \
    >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; die "initdb failed"; }
  rm -f "$folder/superuser.pw"

  # A port nobody uses; retried in case another server takes it between the check and start.
  for tries in 1 2 3; do
    port=$(free_port)
    cat >"$folder/data/postgresql.auto.conf" <<EOF
# Written by scripts/pg-cluster.sh: socket only, in this cluster's own folder.
listen_addresses = ''
unix_socket_directories = '$folder/sock'
port = $port
EOF
    [ "$(id -u)" -ne 0 ] || chown postgres: "$folder/data/postgresql.auto.conf"
    if as_owner "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 start >/dev/null; then
      break
    fi
    [ "$tries" -lt 3 ] || { tail -n 20 "$folder/server.log" >&2 || true; die "the server did not start"; }
    say "start on port $port failed, trying another port"
  done

  export PGHOST="$folder/sock" PGPORT="$port"
  PGPASSWORD=$superpw PGUSER=postgres PGDATABASE=postgres \
    "$bin/psql" -X -q -v ON_ERROR_STOP=1 >/dev/null <<EOF ||
CREATE ROLE $ROLE LOGIN CREATEDB PASSWORD '$pw';
CREATE DATABASE $ROLE OWNER $ROLE;
EOF
    die "could not make the role and database (log: $folder/server.log)"
  # Signs in as the tests will, and needs the Turkish ICU collation the lists sort by.
  local icu
  icu=$(PGPASSWORD=$pw PGUSER=$ROLE PGDATABASE=$ROLE "$bin/psql" -X -At -v ON_ERROR_STOP=1 \
          -c "SELECT 1 FROM pg_collation WHERE collname = 'tr-TR-x-icu'") ||
    die "cannot sign in as $ROLE (log: $folder/server.log)"
  [ "$icu" = 1 ] ||
    die "ICU collation tr-TR-x-icu is missing: this PostgreSQL was built without ICU"
  say "running on $folder/sock, port $port"

  printf 'export KARVOLA_TEST_PGHOST=%q\n' "$folder/sock"
  printf 'export KARVOLA_TEST_PGPORT=%q\n' "$port"
  printf 'export KARVOLA_TEST_PGUSER=%q\n' "$ROLE"
  printf 'export KARVOLA_TEST_PGPASSWORD=%q\n' "$pw"
  printf 'export KARVOLA_TEST_PGDATABASE=%q\n' "$ROLE"
}

stop() {
  local folder=$1
  [ -d "$folder" ] || return 0
  folder=$(cd "$folder" && pwd)
  # Never removes a folder this script did not make.
  [ -e "$folder/$MARKER" ] || die "$folder was not made by pg-cluster.sh; left alone"
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_owner "$(bindir)/pg_ctl" -D "$folder/data" -m immediate -w -t 60 stop >/dev/null ||
      say "pg_ctl stop failed (log: $folder/server.log)"
  fi
  rm -rf "$folder"
  say "stopped and removed $folder"
}

run() {
  [ $# -gt 0 ] || die "run: no command given"
  local env status=0
  # Global: the EXIT trap runs after this function has returned.
  run_folder=$(mktemp -d "${TMPDIR:-/tmp}/karvola-pg.XXXXXX")
  # Whatever ends the command (failure, Ctrl-C, TERM), the cluster is stopped and its folder
  # removed. The command runs in the foreground, so Ctrl-C reaches it as usual.
  trap 'stop "$run_folder"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  env=$(start "$run_folder")
  eval "$env"
  export KARVOLA_REQUIRE_PG=1
  "$@" || status=$?
  return "$status"
}

case "${1:-}" in
  start) [ $# -eq 2 ] || die "usage: $0 start FOLDER"; start "$2" ;;
  stop) [ $# -eq 2 ] || die "usage: $0 stop FOLDER"; stop "$2" ;;
  run) shift; run "$@" ;;
  *) die "usage: $0 start FOLDER | stop FOLDER | run COMMAND [ARGS...]" ;;
esac

#!/usr/bin/env bash
# Sets up this Debian 12 machine's PostgreSQL as the workshop's Karvola server, run as root:
# Debian's postgresql, its default cluster running, a role and a database for Karvola with
# only the rights it needs, TLS with a certificate authority of its own, the server opened
# to the workshop's network, and what each seat enters in "Ayarlar" printed at the end.
#
# Safe beside other uses of the same PostgreSQL: it touches only its role and database, its
# own file in conf.d, its own folder of certificates and the pg_hba.conf lines between its
# marker comments. Running it again changes nothing and says so.
set -euo pipefail
cd /

ROLE=karvola
DB=karvola
NETS=()
NEW_PASSWORD=0

usage() {
  cat <<EOF
Usage: $0 [--rol NAME] [--veritabani NAME] [--ag CIDR]... [--yeni-parola]

  --rol NAME         the role Karvola signs in as (default: karvola)
  --veritabani NAME  the database of the books (default: karvola)
  --ag CIDR          a network the seats connect from, e.g. 192.168.1.0/24; may be given
                     more than once (default: the network of this machine's address)
  --yeni-parola      give the role a new random password (the seats need it entered again)
EOF
}

PASSWORD=""
die() {
  echo "server-setup: $*" >&2
  # A password made before the failure is still the role's: the seats need it.
  [ -z "$PASSWORD" ] || echo "server-setup: the role's new password, shown only now: $PASSWORD" >&2
  exit 1
}
say() { echo "server-setup: $*"; }
warn() { echo "server-setup: WARNING: $*" >&2; }

CHANGES=()
changed() { CHANGES+=("$1"); say "$1"; }

while [ $# -gt 0 ]; do
  case "$1" in
    --rol) [ $# -ge 2 ] || die "--rol needs a name"; ROLE=$2; shift 2 ;;
    --veritabani) [ $# -ge 2 ] || die "--veritabani needs a name"; DB=$2; shift 2 ;;
    --ag) [ $# -ge 2 ] || die "--ag needs a network"; NETS+=("$2"); shift 2 ;;
    --yeni-parola) NEW_PASSWORD=1; shift ;;
    -h|--help) usage; exit 0 ;;
    *) usage >&2; die "unknown option: $1" ;;
  esac
done

[ "$(id -u)" -eq 0 ] || die "run as root (sudo $0)"
# Plain lower-case names need no quoting anywhere (SQL, pg_hba.conf, libpq settings).
for n in "$ROLE" "$DB"; do
  [[ $n =~ ^[a-z_][a-z0-9_]{0,62}$ ]] || die "not a plain name (a-z, 0-9, _): $n"
done
for n in ${NETS[@]+"${NETS[@]}"}; do
  [[ $n =~ ^[0-9A-Fa-f:.]+/[0-9]{1,3}$ ]] || die "not a network in CIDR form: $n"
done

# --- packages -------------------------------------------------------------------------
missing=()
for p in postgresql openssl iproute2 perl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  changed "installed ${missing[*]}"
fi

# --- the cluster ----------------------------------------------------------------------
# The newest installed server (a client alone also makes a folder there).
VER=$(printf '%s\n' /usr/lib/postgresql/*/bin/postgres | sort -V | tail -n 1 | awk -F/ '{ print $5 }')
[ -x "/usr/lib/postgresql/$VER/bin/postgres" ] || die "no PostgreSQL server under /usr/lib/postgresql"
CLUSTER=main
cluster_field() { pg_lsclusters -h | awk -v v="$VER" -v c="$CLUSTER" -v f="$1" '$1 == v && $2 == c { print $f }'; }
if [ -z "$(cluster_field 2)" ]; then
  pg_createcluster "$VER" "$CLUSTER" >/dev/null
  changed "made the cluster $VER/$CLUSTER"
fi
case "$(cluster_field 4)" in
  online*) ;;
  *) pg_ctlcluster "$VER" "$CLUSTER" start
     changed "started the cluster $VER/$CLUSTER" ;;
esac
PORT=$(cluster_field 3)

# SQL through the local socket as the postgres user (Debian's peer sign-in); read from
# standard input so that nothing secret shows in the process list.
sql() {
  local db=$1; shift
  printf '%s\n' "$*" | runuser -u postgres -- psql --cluster "$VER/$CLUSTER" -X -q -At \
    -v ON_ERROR_STOP=1 -d "$db"
}
sql postgres "SELECT 1" >/dev/null ||
  die "cannot reach the cluster $VER/$CLUSTER as the postgres user through its local socket"

# --- role -----------------------------------------------------------------------------
random_password() {
  # Letters and digits only: typed at each seat, kept in karvola.ini.
  openssl rand -base64 48 | tr -dc 'A-Za-z0-9' | cut -c1-20
}

# The SCRAM-SHA-256 verifier of a password, made here so that the password itself never
# reaches the server (nor its log).
scram_verifier() {
  KARVOLA_PW=$1 perl -MDigest::SHA=hmac_sha256,sha256 -MMIME::Base64 -e '
    my $pw = $ENV{KARVOLA_PW}; my $iter = 4096;
    open(my $r, "<:raw", "/dev/urandom") or die; read($r, my $salt, 16) == 16 or die;
    my $u = hmac_sha256($salt . pack("N", 1), $pw); my $salted = $u;
    for (2 .. $iter) { $u = hmac_sha256($u, $pw); $salted ^= $u; }
    my $stored = sha256(hmac_sha256("Client Key", $salted));
    my $server = hmac_sha256("Server Key", $salted);
    printf "SCRAM-SHA-256\$%d:%s\$%s:%s", $iter, map { encode_base64($_, "") } $salt, $stored, $server;'
}

RIGHTS="LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS"
if [ "$(sql postgres "SELECT count(*) FROM pg_roles WHERE rolname = '$ROLE'")" = 0 ]; then
  pw=$(random_password)
  sql postgres "CREATE ROLE $ROLE $RIGHTS PASSWORD '$(scram_verifier "$pw")'"
  PASSWORD=$pw
  changed "made the role $ROLE"
else
  attrs=$(sql postgres "SELECT concat_ws(',', rolcanlogin, rolsuper, rolcreatedb, rolcreaterole,
                          rolreplication, rolbypassrls) FROM pg_roles WHERE rolname = '$ROLE'")
  if [ "$attrs" != "t,f,f,f,f,f" ]; then
    sql postgres "ALTER ROLE $ROLE $RIGHTS"
    changed "set the role $ROLE to $RIGHTS"
  fi
  if [ "$NEW_PASSWORD" = 1 ]; then
    pw=$(random_password)
    sql postgres "ALTER ROLE $ROLE PASSWORD '$(scram_verifier "$pw")'"
    PASSWORD=$pw
    changed "gave the role $ROLE a new password"
  elif [ "$(sql postgres "SELECT coalesce(rolpassword LIKE 'SCRAM-SHA-256\$%', false)
                          FROM pg_authid WHERE rolname = '$ROLE'")" != t ]; then
    warn "the role $ROLE has no SCRAM password, so no seat can sign in: run again with --yeni-parola"
  fi
fi

# --- database -------------------------------------------------------------------------
owner=$(sql postgres "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = '$DB'")
if [ -z "$owner" ]; then
  # UTF-8 whatever the cluster's default; Turkish order comes from the ICU collation.
  sql postgres "CREATE DATABASE $DB OWNER $ROLE ENCODING 'UTF8' LOCALE 'C.UTF-8' TEMPLATE template0"
  changed "made the database $DB"
elif [ "$owner" != "$ROLE" ]; then
  die "the database $DB exists and belongs to $owner, not to $ROLE: left alone (see --veritabani)"
fi
[ "$(sql postgres "SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = '$DB'")" = UTF8 ] ||
  die "the database $DB is not UTF-8"
# Only its owner connects to it or creates in it.
if [ "$(sql postgres "SELECT count(*) FROM pg_database d,
          aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) a
          WHERE d.datname = '$DB' AND a.grantee = 0")" != 0 ]; then
  sql postgres "REVOKE ALL ON DATABASE $DB FROM PUBLIC"
  changed "took CONNECT, CREATE and TEMPORARY on $DB from PUBLIC"
fi
[ "$(sql "$DB" "SELECT count(*) FROM pg_collation WHERE collname = 'tr-TR-x-icu'")" = 1 ] ||
  die "the ICU collation tr-TR-x-icu is missing in $DB: this PostgreSQL was built without ICU"

# --- files ----------------------------------------------------------------------------
# Writes a file only when its text differs, through a temporary file beside it. Returns 1
# when the file already held the text.
write_file() {
  local path=$1 text=$2 owner=$3 mode=$4 tmp
  if [ -f "$path" ] && [ "$(cat "$path")" = "$text" ]; then return 1; fi
  tmp=$(mktemp "$(dirname "$path")/.karvola.XXXXXX")
  printf '%s\n' "$text" >"$tmp"
  chown "$owner" "$tmp"
  chmod "$mode" "$tmp"
  mv -f "$tmp" "$path"
}

CONF_FILE=$(sql postgres "SHOW config_file")
HBA_FILE=$(sql postgres "SHOW hba_file")
CONF_DIR=$(dirname "$CONF_FILE")
OUR_CONF=$CONF_DIR/conf.d/karvola.conf
TLS_DIR=$CONF_DIR/karvola-tls
CA_CRT=$TLS_DIR/karvola-ca.crt

# --- addresses ------------------------------------------------------------------------
dev=$(ip -o -4 route show default | awk '{ for (i = 1; i < NF; i++) if ($i == "dev") { print $(i + 1); exit } }')
cidr=$(ip -o -4 addr show ${dev:+dev "$dev"} scope global | awk '{ print $4; exit }')
[ -n "$cidr" ] || die "this machine has no network address; give the seats' network with --ag"
ADDR=${cidr%/*}
prefix=${cidr#*/}
HOST=$(hostname)
if [ ${#NETS[@]} -eq 0 ]; then
  IFS=. read -r a b c d <<<"$ADDR"
  n=$(( (a << 24) | (b << 16) | (c << 8) | d ))
  n=$(( n & ((0xFFFFFFFF << (32 - prefix)) & 0xFFFFFFFF) ))
  NETS=("$(( n >> 24 & 255 )).$(( n >> 16 & 255 )).$(( n >> 8 & 255 )).$(( n & 255 ))/$prefix")
  case "$ADDR" in
    10.*|192.168.*|172.1[6-9].*|172.2[0-9].*|172.3[01].*) ;;
    *) warn "$ADDR is not a private address: ${NETS[0]} may reach more than the workshop (give --ag)" ;;
  esac
fi

# --- TLS ------------------------------------------------------------------------------
# A TLS set-up made by someone else (not Debian's unused snakeoil default, not ours) stays.
other=$(sql postgres "SELECT coalesce((SELECT lower(setting) FROM pg_file_settings
                        WHERE name = 'ssl' AND sourcefile <> '$OUR_CONF' AND error IS NULL
                        ORDER BY seqno DESC LIMIT 1), 'off') || '|' ||
                      coalesce((SELECT setting FROM pg_file_settings
                        WHERE name = 'ssl_cert_file' AND sourcefile <> '$OUR_CONF'
                        ORDER BY seqno DESC LIMIT 1), '')")
OTHER_TLS=0
case "${other%%|*}" in
  on|true|yes|1|t|y) [ "${other#*|}" = /etc/ssl/certs/ssl-cert-snakeoil.pem ] || OTHER_TLS=1 ;;
esac

openssl_conf() {
  cat <<EOF
[req]
distinguished_name = dn
prompt = no
[dn]
CN = $1
[ca]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[server]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = $2
authorityKeyIdentifier = keyid
EOF
}

if [ "$OTHER_TLS" = 0 ]; then
  mkdir -p "$TLS_DIR"
  chmod 755 "$TLS_DIR"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  if [ ! -s "$TLS_DIR/ca.key" ] || [ ! -s "$CA_CRT" ]; then
    openssl_conf "Karvola CA $HOST" "" >"$work/ca.cnf"
    (umask 077 && openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
      -config "$work/ca.cnf" -extensions ca -days 3650 -keyout "$work/ca.key" -out "$work/ca.crt" 2>/dev/null)
    chmod 600 "$work/ca.key"
    chmod 644 "$work/ca.crt"
    mv -f "$work/ca.key" "$TLS_DIR/ca.key"
    mv -f "$work/ca.crt" "$CA_CRT"
    changed "made a certificate authority: $CA_CRT (every seat needs a copy)"
  fi
  # The names and addresses the seats may connect by.
  san="DNS:$HOST"
  fqdn=$(hostname -f 2>/dev/null || true)
  [ -z "$fqdn" ] || [ "$fqdn" = "$HOST" ] || san="$san,DNS:$fqdn"
  san="$san,DNS:localhost"
  for ip in $(hostname -I) 127.0.0.1 ::1; do
    case ",$san," in *",IP:$ip,"*) ;; *) san="$san,IP:$ip" ;; esac
  done
  crt=$TLS_DIR/server.crt key=$TLS_DIR/server.key
  if [ ! -s "$crt" ] || [ ! -s "$key" ] || [ "$(cat "$TLS_DIR/server.san" 2>/dev/null)" != "$san" ] ||
     ! openssl verify -CAfile "$CA_CRT" "$crt" >/dev/null 2>&1 ||
     ! openssl x509 -in "$crt" -noout -checkend $((30 * 86400)) >/dev/null; then
    openssl_conf "$HOST" "$san" >"$work/server.cnf"
    (umask 077 && openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
      -config "$work/server.cnf" -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null)
    openssl x509 -req -in "$work/server.csr" -CA "$CA_CRT" -CAkey "$TLS_DIR/ca.key" \
      -CAcreateserial -CAserial "$TLS_DIR/ca.srl" -days 1825 -extfile "$work/server.cnf" \
      -extensions server -out "$work/server.crt" 2>/dev/null
    chown postgres:postgres "$work/server.key"
    chmod 600 "$work/server.key"
    chmod 644 "$work/server.crt"
    mv -f "$work/server.key" "$key"
    mv -f "$work/server.crt" "$crt"
    printf '%s\n' "$san" >"$TLS_DIR/server.san"
    changed "made the server certificate for $san"
  fi
fi

# --- postgresql.conf: our own file in conf.d ------------------------------------------
conf="# Made by Karvola's scripts/server-setup.sh, which rewrites this file on every run.
listen_addresses = '*'"
if [ "$OTHER_TLS" = 0 ]; then
  conf="$conf
ssl = on
ssl_cert_file = '$TLS_DIR/server.crt'
ssl_key_file = '$TLS_DIR/server.key'"
fi
[ -d "$CONF_DIR/conf.d" ] || die "$CONF_DIR/conf.d is missing (Debian's postgresql.conf includes it)"
old_conf=$(cat "$OUR_CONF" 2>/dev/null || true)
if write_file "$OUR_CONF" "$conf" postgres:postgres 644; then
  bad=$(sql postgres "SELECT count(*) FILTER (WHERE error IS NOT NULL AND error <> 'setting could not be applied')
                        || '|' || count(*) FROM pg_file_settings WHERE sourcefile = '$OUR_CONF'")
  if [ "${bad%%|*}" != 0 ] || [ "${bad#*|}" = 0 ]; then
    if [ -n "$old_conf" ]; then write_file "$OUR_CONF" "$old_conf" postgres:postgres 644 || true
    else rm -f "$OUR_CONF"; fi
    die "$OUR_CONF was not taken (postgresql.conf must keep include_dir = 'conf.d'); put back as it was"
  fi
  changed "wrote $OUR_CONF"
fi
later=$(sql postgres "SELECT string_agg(DISTINCT o.name || ' (' || o.sourcefile || ')', ', ')
                      FROM pg_file_settings o JOIN pg_file_settings k ON k.name = o.name
                      WHERE k.sourcefile = '$OUR_CONF' AND o.sourcefile <> '$OUR_CONF' AND o.seqno > k.seqno")
[ -z "$later" ] || warn "set again after $OUR_CONF, so ours does not hold: $later"

# --- apply: reload, restart only for what needs it ------------------------------------
# Before pg_hba.conf: its hostssl line is refused while TLS is off. Also when an earlier run
# wrote the file but stopped before its reload.
stale=$(sql postgres "SELECT count(*) FROM pg_file_settings f JOIN pg_settings s USING (name)
                      WHERE f.sourcefile = '$OUR_CONF' AND f.setting <> s.setting")
if [ ${#CHANGES[@]} -gt 0 ] || [ "$stale" != 0 ]; then
  pg_ctlcluster "$VER" "$CLUSTER" reload
  pending=$(sql postgres "SELECT string_agg(name, ', ') FROM pg_settings WHERE pending_restart")
  if [ -n "$pending" ]; then
    say "restarting the cluster $VER/$CLUSTER: $pending takes effect only then"
    pg_ctlcluster "$VER" "$CLUSTER" restart
    changed "restarted the cluster $VER/$CLUSTER"
  fi
fi
[ "$(sql postgres "SHOW ssl")" = on ] || die "TLS is not on: see /var/log/postgresql/postgresql-$VER-$CLUSTER.log"

# --- pg_hba.conf: the lines between our markers ---------------------------------------
# One block per database, so that a second set of books on the same server keeps the first.
BEGIN_MARK="# karvola-begin $DB:"
END_MARK="# karvola-end $DB"
block="$BEGIN_MARK made by Karvola's scripts/server-setup.sh, which rewrites the lines up to the end mark"
for n in "${NETS[@]}"; do block="$block
hostssl $DB $ROLE $n scram-sha-256"; done
block="$block
$END_MARK"
# An existing block stays where it is; a new one goes before the first rule (and the
# comment lines right above it), where no other rule can turn the seats away. It matches
# only Karvola's database and role, so it changes nothing for anyone else.
old_hba=$(cat "$HBA_FILE")
if grep -q "^$BEGIN_MARK" "$HBA_FILE" && ! grep -qx "$END_MARK" "$HBA_FILE"; then
  die "$HBA_FILE has the line \"$BEGIN_MARK\" but not \"$END_MARK\": mend it by hand"
fi
new_hba=$(KV_BLOCK=$block KV_BEGIN=$BEGIN_MARK KV_END=$END_MARK \
          awk -v has="$(grep -c "^$BEGIN_MARK" "$HBA_FILE" || true)" '
  function flush() { if (held != "") printf "%s", held; held = "" }
  has > 0 && index($0, ENVIRON["KV_BEGIN"]) == 1 { print ENVIRON["KV_BLOCK"]; skip = 1; next }
  skip { if ($0 == ENVIRON["KV_END"]) skip = 0; next }
  has > 0 || done { print; next }
  /^[[:space:]]*#/ { held = held $0 "\n"; next }
  /^[[:space:]]*$/ { flush(); print; next }
  { print ENVIRON["KV_BLOCK"]; print ""; flush(); print; done = 1 }
  END { flush(); if (has == 0 && !done) print ENVIRON["KV_BLOCK"] }' "$HBA_FILE")
if write_file "$HBA_FILE" "$new_hba" "$(stat -c %U:%G "$HBA_FILE")" "$(stat -c %a "$HBA_FILE")"; then
  errors=$(sql postgres "SELECT string_agg(line_number || ': ' || error, '; ') FROM pg_hba_file_rules
                         WHERE error IS NOT NULL")
  if [ -n "$errors" ]; then
    write_file "$HBA_FILE" "$old_hba" "$(stat -c %U:%G "$HBA_FILE")" "$(stat -c %a "$HBA_FILE")" || true
    die "pg_hba.conf would not load ($errors); put back as it was"
  fi
  pg_ctlcluster "$VER" "$CLUSTER" reload
  changed "let $ROLE into $DB from ${NETS[*]} over TLS in $HBA_FILE"
fi

# --- checks: what a seat will see -----------------------------------------------------
if [ "$OTHER_TLS" = 0 ]; then
  openssl s_client -starttls postgres -connect "$ADDR:$PORT" -CAfile "$CA_CRT" -verify_ip "$ADDR" \
    -verify_return_error -brief </dev/null >/dev/null 2>&1 ||
    die "the server at $ADDR:$PORT does not show a certificate that $CA_CRT vouches for"
fi
if [ -n "$PASSWORD" ] && [ "$OTHER_TLS" = 0 ]; then
  PGPASSWORD=$PASSWORD psql -X -q -At -c "SELECT 1" \
    "host=$ADDR port=$PORT dbname=$DB user=$ROLE sslmode=verify-full sslrootcert=$CA_CRT" >/dev/null ||
    die "signing in as $ROLE at $ADDR:$PORT with TLS failed"
fi

# --- what the seats need --------------------------------------------------------------
echo
if [ ${#CHANGES[@]} -eq 0 ]; then
  echo "Nothing changed: this server was already set up for Karvola."
else
  echo "The Karvola server is ready."
fi
[ -d /run/systemd/system ] || [ ${#CHANGES[@]} -eq 0 ] ||
  echo "No systemd here: after the machine restarts, start the server with: pg_ctlcluster $VER $CLUSTER start"
cat <<EOF

Each seat enters in "Ayarlar", on the server page:
  Adres       $ADDR   (or $HOST where the seats can resolve that name)
  Port        $PORT
  Veritabani  $DB
  Kullanici   $ROLE
EOF
if [ -n "$PASSWORD" ]; then
  echo "  Parola      $PASSWORD   (shown only this once: write it down)"
else
  echo "  Parola      (unchanged since it was shown; --yeni-parola makes a new one)"
fi
echo "  TLS         verify-full"
echo
if [ "$OTHER_TLS" = 0 ]; then
  cat <<EOF
The seats check the server with this machine's own certificate authority:
  $CA_CRT
Copy it to each seat as ~/.postgresql/root.crt of the user who runs Karvola.
EOF
else
  echo "TLS here was set up by someone else and is kept: each seat needs, as"
  echo "~/.postgresql/root.crt (in the seat's home folder), the authority that signed $(sql postgres "SHOW ssl_cert_file")."
fi

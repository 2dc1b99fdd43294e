#!/bin/sh
# The test command's PostgreSQL cluster answers, signs the test role in and has the Turkish
# ICU collation. Without KARVOLA_REQUIRE_PG=1 a missing server skips (status 77).
missing() {
  echo "$1" >&2
  [ "${KARVOLA_REQUIRE_PG:-0}" = 1 ] && exit 1
  exit 77
}
[ -n "${KARVOLA_TEST_PGHOST:-}" ] || missing "KARVOLA_TEST_PGHOST is not set"
command -v psql >/dev/null || missing "psql is not installed"
got=$(PGHOST=$KARVOLA_TEST_PGHOST PGPORT=${KARVOLA_TEST_PGPORT:-} PGUSER=${KARVOLA_TEST_PGUSER:-} \
      PGPASSWORD=${KARVOLA_TEST_PGPASSWORD:-} PGDATABASE=${KARVOLA_TEST_PGDATABASE:-} \
      PGCONNECT_TIMEOUT=10 psql -X -At -v ON_ERROR_STOP=1 -c \
      "SELECT rolcreatedb FROM pg_roles WHERE rolname = current_user;
       SELECT count(*) FROM pg_collation WHERE collname = 'tr-TR-x-icu'") ||
  missing "no PostgreSQL server answers at $KARVOLA_TEST_PGHOST"
[ "$got" = "t
1" ] || { echo "unexpected answer: $got (want CREATEDB and tr-TR-x-icu)" >&2; exit 1; }
echo "PostgreSQL answers at $KARVOLA_TEST_PGHOST:$KARVOLA_TEST_PGPORT"

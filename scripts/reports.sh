# Sourced by the scripts that judge a sanitized run by its log as well as by its exit status: a
# report that did not stop the program (one that recovers, or one printed on the way out) still
# fails the run.

# Prints the first sanitizer report line of the log file $1; fails when there is none.
sanitizer_report() {
  grep -m 1 -E 'ERROR: [A-Za-z]*Sanitizer|[A-Za-z]+Sanitizer:DEADLYSIGNAL|runtime error:' "$1"
}

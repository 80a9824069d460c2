# Sourced by the test scripts: how a test step gets the Debian packages it needs.
# A package that is missing is installed with apt-get where the machine can (root and
# apt-get); if that install fails, the step fails. Only a machine that cannot install
# skips the step, and says so: on standard error at once, and again on the last line
# of ./run-tests (through the file named by VEXA_SKIPPED, which run-tests sets).

can_install() {
    [[ $(id -u) == 0 ]] && command -v apt-get >/dev/null
}

# apt_install PACKAGE[=VERSION]...: installs them, refreshing the package lists once
# when the first attempt fails (a new machine's lists may be missing or old).
apt_install() {
    local apt=(apt-get install -y -q --no-install-recommends --allow-downgrades)
    export DEBIAN_FRONTEND=noninteractive
    "${apt[@]}" "$@" >/dev/null 2>&1 && return 0
    apt-get update -qq >/dev/null 2>&1 || true
    "${apt[@]}" "$@" >/dev/null
}

# note_skipped TEXT: a step that this machine has no means to run.
note_skipped() {
    echo "SKIPPED: $*" >&2
    if [[ -n ${VEXA_SKIPPED:-} ]]; then
        echo "$*" >>"$VEXA_SKIPPED"
    fi
}

# provide WHAT CHECK PACKAGE...: makes sure the check (a shell command) succeeds,
# installing the packages when it does not. Returns 0 when it does; when the machine
# cannot install, notes WHAT as skipped and returns 1; when an install was possible
# but did not help, says so and exits with status 1.
provide() {
    local what=$1 check=$2
    shift 2
    eval "$check" >/dev/null 2>&1 && return 0
    if ! can_install; then
        note_skipped "$what: needs the Debian packages $*, and this machine cannot install them (root and apt-get)"
        return 1
    fi
    echo "installing $* for $what" >&2
    if ! apt_install "$@" || ! eval "$check" >/dev/null 2>&1; then
        echo "error: $what needs the Debian packages $*, and installing them failed" >&2
        exit 1
    fi
}

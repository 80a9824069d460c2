//! How many compilers the build script may run at once: as many as it holds tokens of
//! the jobserver cargo shares with it (`CARGO_MAKEFLAGS`), so that the engine's
//! compilers and the crates cargo builds meanwhile stay within `-j` together; else
//! `NUM_JOBS`. The script's own token, the one cargo runs it on, covers one compiler;
//! each further one takes a token from the jobserver and gives it back when it ends.
//!
//! The jobserver is read without blocking, from a file of its own (the pipe reopened
//! through `/proc/self/fd`, or the named fifo), so the build never waits on it and
//! never changes the mode of the descriptors it shares with cargo. Whatever cannot be
//! opened or does not look like a jobserver means `NUM_JOBS` instead.

use std::fs::File;
use std::io::{ErrorKind, Read, Write};

/// Where a jobserver's tokens are, as a `MAKEFLAGS`-style line names it.
#[derive(Debug, PartialEq, Eq)]
pub enum Auth {
    /// An inherited pipe: the descriptors to read tokens from and to write them back to.
    Fds { read: u32, write: u32 },
    /// A named pipe (make 4.4's `fifo:PATH`).
    Fifo(String),
}

/// The jobserver a flag line names: its last `--jobserver-auth=` or `--jobserver-fds=`
/// (the older spelling of the same), if that is two descriptors `R,W` or `fifo:PATH`.
/// Anything else (a Windows semaphore name, negative descriptors make writes for a
/// child it keeps out of its jobserver) names none this client can use.
pub fn parse_auth(flags: &str) -> Option<Auth> {
    let value = flags
        .split_whitespace()
        .filter_map(|word| word.strip_prefix("--jobserver-auth=").or_else(|| word.strip_prefix("--jobserver-fds=")))
        .last()?;
    if let Some(path) = value.strip_prefix("fifo:") {
        return (!path.is_empty()).then(|| Auth::Fifo(path.to_string()));
    }
    let (read, write) = value.split_once(',')?;
    Some(Auth::Fds { read: read.parse().ok()?, write: write.parse().ok()? })
}

/// The limit on compilers running at once.
pub enum Jobs {
    /// The jobserver's pipe, opened without blocking for reading and writing.
    Server(File),
    /// No usable jobserver: at most this many.
    Count(usize),
}

/// Leave to run one more compiler. A slot holding a jobserver token writes it back when
/// dropped: when its compiler has ended, and also when the script fails or panics.
pub struct Slot<'a> {
    token: Option<(&'a File, u8)>,
}

/// The jobs of the build, cargo's `-j` (`NUM_JOBS`), at least one.
pub fn job_count() -> usize {
    std::env::var("NUM_JOBS").ok().and_then(|n| n.parse::<usize>().ok()).unwrap_or(1).max(1)
}

impl Jobs {
    /// The jobserver named by `CARGO_MAKEFLAGS` if it can be opened, else `NUM_JOBS`.
    pub fn from_env() -> Jobs {
        let server = std::env::var("CARGO_MAKEFLAGS").ok().and_then(|flags| parse_auth(&flags)).and_then(|a| open(&a));
        server.map_or(Jobs::Count(job_count()), Jobs::Server)
    }

    /// A slot for one more compiler beside `running` ones, if one is free now. One
    /// compiler at a time runs on the script's own token, free when every running one
    /// holds a token of its own (`Slot::holds_token`); the others each take one from the
    /// jobserver (or count against `NUM_JOBS`).
    pub fn try_slot(&self, running: usize, own_token_free: bool) -> Option<Slot<'_>> {
        match self {
            Jobs::Count(count) => (running < *count).then_some(Slot { token: None }),
            Jobs::Server(_) if running == 0 || own_token_free => Some(Slot { token: None }),
            Jobs::Server(pipe) => take_token(pipe).map(|byte| Slot { token: Some((pipe, byte)) }),
        }
    }
}

impl Slot<'_> {
    /// Whether the slot holds a jobserver token (else it runs on the script's own).
    pub fn holds_token(&self) -> bool {
        self.token.is_some()
    }
}

impl Drop for Slot<'_> {
    fn drop(&mut self) {
        let Some((mut pipe, byte)) = self.token.take() else { return };
        // The pipe has room (it holds at most the tokens cargo put in); a signal may
        // interrupt the write, so it is tried again a few times.
        for _ in 0..100 {
            match pipe.write(&[byte]) {
                Ok(1) => return,
                Err(e) if !matches!(e.kind(), ErrorKind::Interrupted | ErrorKind::WouldBlock) => return,
                _ => std::thread::sleep(std::time::Duration::from_millis(1)),
            }
        }
    }
}

/// One token from the pipe if one is there now (the byte read, to be written back).
fn take_token(mut pipe: &File) -> Option<u8> {
    let mut byte = [0u8];
    loop {
        match pipe.read(&mut byte) {
            Ok(1) => return Some(byte[0]),
            Err(e) if e.kind() == ErrorKind::Interrupted => continue,
            _ => return None,
        }
    }
}

/// The jobserver's pipe opened anew without blocking, if it is a pipe this process can
/// open: for inherited descriptors both must be ends of one pipe.
#[cfg(unix)]
pub fn open(auth: &Auth) -> Option<File> {
    use std::os::unix::fs::{FileTypeExt, MetadataExt, OpenOptionsExt};
    let path = match auth {
        Auth::Fifo(path) => path.clone(),
        // Only Linux reopens an inherited pipe as a file of its own; elsewhere opening
        // /dev/fd/N shares the descriptor's mode, which must not change under cargo.
        Auth::Fds { read, write } if cfg!(any(target_os = "linux", target_os = "android")) => {
            let ends = [read, write].map(|fd| std::fs::metadata(format!("/proc/self/fd/{fd}")).ok());
            let [Some(r), Some(w)] = ends else { return None };
            if !r.file_type().is_fifo() || (r.dev(), r.ino()) != (w.dev(), w.ino()) {
                return None;
            }
            format!("/proc/self/fd/{read}")
        }
        Auth::Fds { .. } => return None,
    };
    let file = std::fs::OpenOptions::new().read(true).write(true).custom_flags(nonblocking_flag()?).open(path).ok()?;
    file.metadata().ok()?.file_type().is_fifo().then_some(file)
}

#[cfg(not(unix))]
pub fn open(_: &Auth) -> Option<File> {
    None
}

/// `O_NONBLOCK` on the systems whose value is known here.
#[cfg(unix)]
fn nonblocking_flag() -> Option<i32> {
    if cfg!(any(target_os = "linux", target_os = "android")) {
        Some(if cfg!(any(target_arch = "mips", target_arch = "mips64", target_arch = "mips32r6", target_arch = "mips64r6")) {
            0x80
        } else if cfg!(any(target_arch = "sparc", target_arch = "sparc64")) {
            0x4000
        } else {
            0o4000
        })
    } else if cfg!(any(
        target_vendor = "apple",
        target_os = "freebsd",
        target_os = "netbsd",
        target_os = "openbsd",
        target_os = "dragonfly"
    )) {
        Some(0x4)
    } else {
        None
    }
}

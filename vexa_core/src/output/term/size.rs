//! The width of the terminal a stream writes to, asked of the system itself.

use super::{Stream, Terminal};

/// Columns of the terminal behind the stream; `None` when it is not a terminal
/// or the system cannot say.
pub(super) fn terminal_width(terminal: &Terminal) -> Option<usize> {
    if !terminal.is_terminal() {
        return None;
    }
    sys::width(terminal.stream).filter(|&w| w > 0)
}

#[cfg(unix)]
#[allow(unsafe_code)]
mod sys {
    use super::Stream;
    use std::os::raw::{c_int, c_ulong, c_ushort};

    #[repr(C)]
    #[derive(Default)]
    struct WinSize {
        rows: c_ushort,
        cols: c_ushort,
        x_pixels: c_ushort,
        y_pixels: c_ushort,
    }

    extern "C" {
        fn ioctl(fd: c_int, request: c_ulong, ...) -> c_int;
    }

    // The request number of "get window size" differs between systems.
    #[cfg(all(
        any(target_os = "linux", target_os = "android"),
        not(any(target_arch = "mips", target_arch = "mips64", target_arch = "powerpc", target_arch = "powerpc64", target_arch = "sparc64"))
    ))]
    const TIOCGWINSZ: Option<c_ulong> = Some(0x5413);
    #[cfg(any(
        target_os = "macos",
        target_os = "ios",
        target_os = "freebsd",
        target_os = "openbsd",
        target_os = "netbsd",
        target_os = "dragonfly",
        all(
            any(target_os = "linux", target_os = "android"),
            any(target_arch = "mips", target_arch = "mips64", target_arch = "powerpc", target_arch = "powerpc64", target_arch = "sparc64")
        )
    ))]
    const TIOCGWINSZ: Option<c_ulong> = Some(0x4008_7468);
    #[cfg(not(any(
        target_os = "linux",
        target_os = "android",
        target_os = "macos",
        target_os = "ios",
        target_os = "freebsd",
        target_os = "openbsd",
        target_os = "netbsd",
        target_os = "dragonfly"
    )))]
    const TIOCGWINSZ: Option<c_ulong> = None;

    pub(super) fn width(stream: Stream) -> Option<usize> {
        let fd = match stream {
            Stream::Stdout => 1,
            Stream::Stderr => 2,
        };
        let mut size = WinSize::default();
        // SAFETY: TIOCGWINSZ writes one `struct winsize` to the pointer, which
        // points at a live value of that layout.
        let status = unsafe { ioctl(fd, TIOCGWINSZ?, &mut size as *mut WinSize) };
        (status == 0).then_some(usize::from(size.cols))
    }
}

#[cfg(windows)]
#[allow(unsafe_code)]
mod sys {
    use super::Stream;
    use std::os::raw::c_void;

    #[repr(C)]
    #[derive(Default)]
    struct Coord {
        x: i16,
        y: i16,
    }

    #[repr(C)]
    #[derive(Default)]
    struct SmallRect {
        left: i16,
        top: i16,
        right: i16,
        bottom: i16,
    }

    #[repr(C)]
    #[derive(Default)]
    struct ScreenBufferInfo {
        size: Coord,
        cursor: Coord,
        attributes: u16,
        window: SmallRect,
        max_window: Coord,
    }

    const STD_OUTPUT_HANDLE: u32 = -11i32 as u32;
    const STD_ERROR_HANDLE: u32 = -12i32 as u32;

    #[link(name = "kernel32")]
    extern "system" {
        fn GetStdHandle(which: u32) -> *mut c_void;
        fn GetConsoleScreenBufferInfo(console: *mut c_void, info: *mut ScreenBufferInfo) -> i32;
    }

    pub(super) fn width(stream: Stream) -> Option<usize> {
        let which = match stream {
            Stream::Stdout => STD_OUTPUT_HANDLE,
            Stream::Stderr => STD_ERROR_HANDLE,
        };
        let mut info = ScreenBufferInfo::default();
        // SAFETY: both calls take plain values and a pointer to a live
        // CONSOLE_SCREEN_BUFFER_INFO; a failure is reported by the return value.
        let ok = unsafe { GetConsoleScreenBufferInfo(GetStdHandle(which), &mut info) };
        let columns = i32::from(info.window.right) - i32::from(info.window.left) + 1;
        (ok != 0).then(|| usize::try_from(columns).ok()).flatten()
    }
}

#[cfg(not(any(unix, windows)))]
mod sys {
    use super::Stream;

    pub(super) fn width(_: Stream) -> Option<usize> {
        None
    }
}

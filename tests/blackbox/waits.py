# SPDX-License-Identifier: GPL-3.0-or-later
"""Waiting for a state of the program from outside, always with a bound: a check is polled in
short steps until it gives a true value or the time is up. Nothing waits for a fixed time in
the hope that the program has caught up."""

import time


class WaitTimeout(AssertionError):
    pass


def wait_until(check, timeout, what, step=0.03):
    """Returns the first true value of check(); fails naming `what` after `timeout` seconds.

    An exception inside check() counts as "not yet" (a window being torn down, a file half
    renamed), and the last one is shown when the wait fails; an AssertionError ends the wait
    at once.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = check()
            if value:
                return value
        except AssertionError:
            raise  # a probe that has seen the wrong state: waiting longer cannot help
        except Exception as error:  # noqa: BLE001 - any other failure of a probe: "not yet"
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last probe failed: {last_error!r})" if last_error else ""
            raise WaitTimeout(f"waited {timeout:g} s for: {what}{detail}")
        time.sleep(step)


def stays(check, duration, step=0.05):
    """True when check() holds at every poll over `duration` seconds: for showing that something
    does not happen (a process that must not exit), where no event marks the end."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not check():
            return False
        time.sleep(step)
    return True

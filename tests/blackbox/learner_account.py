# SPDX-License-Identifier: GPL-3.0-or-later
"""Running a test script as an ordinary user when it was started as root, as CI starts it.

Some programs refuse root (mozc_server does), and a learner is never root anyway. The script is
then run again as a system user of its own (created on first use, kept for later runs), on
copies of everything it reads, in a scratch folder that user owns: the clone that CI tests may
lie where only root can read (/root/...). Started as any other user, the script runs as it is.
"""

import os
import pwd
import shutil
import stat
import subprocess
import sys
import tempfile

ACCOUNT = "terravia-learner"


def ensure_account():
    """The system user that root runs the script as: no login, no home of its own."""
    try:
        return pwd.getpwnam(ACCOUNT)
    except KeyError:
        pass
    result = subprocess.run(["useradd", "--system", "--user-group", "--no-create-home",
                             "--home-dir", "/nonexistent", "--shell", "/usr/sbin/nologin",
                             ACCOUNT], capture_output=True, text=True)
    try:
        return pwd.getpwnam(ACCOUNT)
    except KeyError:
        raise RuntimeError(f"cannot create the system user {ACCOUNT}: {result.stderr}") from None


def _reachable_by_others(folder):
    """True when every folder on the way is searchable by any user."""
    path = os.path.abspath(folder)
    while True:
        if not os.stat(path).st_mode & stat.S_IXOTH:
            return False
        parent = os.path.dirname(path)
        if parent == path:
            return True
        path = parent


def scratch_folder(prefix):
    base = tempfile.gettempdir()
    return tempfile.mkdtemp(prefix=prefix, dir=base if _reachable_by_others(base) else "/tmp")


def rerun_as_learner(scratch, copies, script, args, keep_env=()):
    """Copies each (source, name) into the scratch folder, gives the folder to the account and
    runs the copied script there as that user with `args`, whose paths may name the copies
    by "{scratch}". Returns the script's exit status."""
    account = ensure_account()
    for source, name in copies:
        target = os.path.join(scratch, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.isdir(source):
            shutil.copytree(source, target, symlinks=False)
        else:
            shutil.copy2(source, target)
    for root, dirs, files in os.walk(scratch):
        os.chown(root, account.pw_uid, account.pw_gid)
        for name in files:
            os.chown(os.path.join(root, name), account.pw_uid, account.pw_gid)
    env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "LANG": "C.UTF-8",
           "HOME": scratch, "TMPDIR": scratch}
    env.update({k: os.environ[k] for k in keep_env if k in os.environ})
    command = [sys.executable, "-B", os.path.join(scratch, script),
               *[a.format(scratch=scratch) for a in args]]
    process = subprocess.run(command, cwd=scratch, env=env, user=account.pw_uid,
                             group=account.pw_gid, extra_groups=[])
    return process.returncode

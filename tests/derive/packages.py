# The Python packages of the derivation scripts: each is imported through
# require, which ends the script with a message that names the Debian
# package when one is missing.  Debian's own interpreter, /usr/bin/python3,
# finds what apt installs; another python3 on PATH may not.
import importlib
import os
import sys


def require(module, package):
    """The module, imported; or the end of the script, saying which Debian
    package (apt-get install PACKAGE) brings it."""
    try:
        return importlib.import_module(module)
    except ImportError:
        sys.exit("%s: needs the Python module %s (Debian: %s; run the "
                 "script with /usr/bin/python3)"
                 % (os.path.basename(sys.argv[0]), module, package))

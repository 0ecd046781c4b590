"""The end of a checking script: each failure on a line of its own, then the summary."""


def finish(failures, summary):
    """Prints the failures and the summary; the exit status, 1 when anything failed."""
    for failure in failures:
        print("FAIL: " + failure)
    print(summary)
    return 1 if failures else 0

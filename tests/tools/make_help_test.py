#!/usr/bin/env python3
"""The guide's checker itself: a false claim of each kind fails with its lesson and claim, a
true one passes, and a run the batch tool refuses is reported with the tool's own words.

  make_help_test.py VUMO_BATCH DATA_FOLDER
"""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import make_help  # noqa: E402

BATCH, DATA = sys.argv[1], sys.argv[2]


class Claims(unittest.TestCase):
    # Five runs of two figures: a is 1 larger than b, with a little scatter.
    VALUES = {"a": [11.0, 11.2, 10.9, 11.1, 10.8], "b": [10.0, 10.1, 10.0, 9.9, 10.0],
              "same": [3.0, 3.0, 3.0, 3.0, 3.0]}

    def failures(self, *claims):
        return make_help.check_claims({"id": "t", "holds": list(claims)}, self.VALUES)

    def test_true_claims_pass(self):
        self.assertEqual(self.failures("a > b", "b < a", "a >> b", "same = 3", "a ~ 11"), [])

    def test_each_false_claim_fails_naming_its_lesson_and_claim(self):
        for claim in ("a < b", "b > a", "b >> a", "a = b", "a ~ b", "same = 4"):
            with self.subTest(claim):
                failures = self.failures(claim)
                self.assertEqual(len(failures), 1)
                self.assertTrue(failures[0].startswith(f"lesson t: {claim} fails"), failures[0])

    def test_a_refused_run_shows_the_batch_tools_message(self):
        with self.assertRaises(SystemExit) as refused:
            make_help.run_batch(BATCH, DATA, {"kv": "abc"}, 1)
        message = str(refused.exception)
        self.assertIn("vumo-batch refused", message)
        self.assertIn("--kv abc", message)
        self.assertGreater(len(message.split("\n", 1)[-1]), 0, "the tool's own words")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

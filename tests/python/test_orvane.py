"""The Python module: pictures as arrays, the meter as dicts, videos as iterators, reasons as exceptions."""
import os
import subprocess

import numpy as np
import pytest

import orvane

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
COW = os.path.join(ROOT, "data", "models", "cow.obj")
CACTUS = os.path.join(ROOT, "data", "animations", "cactus.ov")


@pytest.fixture(scope="module")
def cow():
    return orvane.load(COW)


def test_a_picture_is_arrays_of_its_view_with_ink_on_and_off_the_object(cow):
    picture = orvane.generate(cow, width=320, height=240, yaw=30, difficulty="medium", seed=7)
    image, mask = picture
    assert image.shape == (240, 320, 3) and image.dtype == np.uint8
    assert mask.shape == (240, 320) and set(np.unique(mask)) <= {0, 255}
    ink = image.mean(axis=2) < 128
    on, off = ink[mask == 255], ink[mask == 0]
    assert 0.05 < on.mean() < 0.95 and 0.05 < off.mean() < 0.95
    assert picture.seed == 7 and picture.counts["splats"] > 0


def test_the_module_makes_the_command_lines_picture_byte_for_byte(cow, tmp_path):
    ours, theirs = tmp_path / "module.png", tmp_path / "cli.png"
    orvane.generate(cow, width=200, height=150, yaw=-40, pitch=10, difficulty="hard", seed=3).save(str(ours))
    subprocess.run([os.environ["ORVANE_CLI"], "image", COW, "-o", str(theirs), "--size", "200x150",
                    "--orbit", "-40,10", "--difficulty", "hard", "--seed", "3"], check=True, capture_output=True)
    assert ours.read_bytes() == theirs.read_bytes()
    again = orvane.generate(cow, width=200, height=150, yaw=-40, pitch=10, difficulty="hard", seed=3)
    assert np.array_equal(again.image, orvane.generate(cow, width=200, height=150, yaw=-40, pitch=10,
                                                       difficulty="hard", seed=3).image)


def test_the_meter_reads_a_picture_or_its_arrays_alike(cow):
    picture = orvane.generate(cow, width=320, height=240, score=True)
    report = orvane.score(picture)
    assert picture.report == report
    assert 0.5 <= report["local"]["score"] <= 1 and 0.5 <= report["local"]["adversary"] <= 1
    assert report["shape"]["z"] is not None
    image, mask = picture
    assert orvane.score(image, mask) == report
    assert orvane.score(image.mean(axis=2).astype(np.uint8), mask)["local"]["score"] == report["local"]["score"]


@pytest.mark.parametrize("call, kind, words", [
    (lambda m: orvane.load("/nonexistent/cow.obj"), OSError, "/nonexistent/cow.obj"),
    (lambda m: orvane.load(__file__), OSError, "test_orvane.py"),
    (lambda m: orvane.generate(m, difficulty="brutal"), ValueError, "difficulty 'brutal'"),
    (lambda m: orvane.generate(m, width=1), ValueError, "1 x 768"),
    (lambda m: orvane.generate(m, settings=["OIParam.Density=nine"]), ValueError, "OIParam.Density=nine"),
    (lambda m: orvane.score(np.zeros((10, 10), np.uint8), np.zeros((12, 10), np.uint8)), ValueError, "10 x 10 and its mask 10 x 12"),
    (lambda m: orvane.score(np.zeros((4, 4, 2), np.uint8), np.zeros((4, 4), np.uint8)), ValueError, "image"),
])
def test_a_failure_raises_with_its_reason(cow, call, kind, words):
    with pytest.raises(kind) as raised:
        call(cow)
    assert words in str(raised.value)


def test_a_video_yields_its_frames_one_by_one(tmp_path):
    video = orvane.video([CACTUS], width=160, height=120, first=0, last=2, score=True)
    assert len(video) == 3
    frames = list(video)
    assert [f.index for f in frames] == [0, 1, 2]
    assert all(f.image.shape == (120, 160, 3) and f.report is not None for f in frames)
    change = orvane.change(frames[0], frames[1])
    assert 0 <= change["flicker"] < 0.5 and 0 <= change["coverage_swing"] < 0.2
    with pytest.raises(StopIteration):
        next(video)

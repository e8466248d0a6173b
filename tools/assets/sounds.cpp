#include "sounds.h"

#include "rng.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// One landed blow: a low sine thump with falling pitch under a burst of
// filtered noise (the glove on the body) and, for the drier blue set, a snap.
struct Punch {
    const char* file;
    std::uint64_t seed;
    double lengthMs;
    double thumpFromHz;
    double thumpToHz;
    double thumpDecayMs;
    double noiseCutoffHz; // brightness of the slap
    double noiseDecayMs;
    double noiseLevel;
    double bodyHz; // resonance of the chest/ribs
    double bodyLevel;
    double snapLevel;
    double peak; // final peak, full scale = 1; heavier blows play louder
};

// Red corner, then the blue corner's brighter and drier twins.
constexpr Punch kPunches[] = {
    {"punch1.wav", 0x5101, 170, 140, 70, 34, 2600, 16, 0.55, 330, 0.30, 0.00, 0.60},
    {"punch2.wav", 0x5102, 215, 132, 64, 48, 2200, 22, 0.60, 300, 0.35, 0.00, 0.67},
    {"punch3.wav", 0x5103, 260, 126, 58, 62, 1800, 28, 0.62, 270, 0.40, 0.00, 0.73},
    {"punch4.wav", 0x5104, 310, 120, 55, 80, 1500, 34, 0.65, 250, 0.45, 0.00, 0.79},
    {"punch5.wav", 0x5105, 360, 116, 52, 100, 1250, 40, 0.68, 230, 0.50, 0.00, 0.84},
    {"punch9.wav", 0x5109, 450, 112, 44, 150, 900, 60, 0.75, 190, 0.70, 0.00, 0.88},
    {"bpunch1.wav", 0xB101, 160, 150, 78, 26, 4200, 11, 0.60, 420, 0.25, 0.35, 0.60},
    {"bpunch2.wav", 0xB102, 200, 144, 72, 36, 3700, 15, 0.64, 390, 0.30, 0.35, 0.67},
    {"bpunch3.wav", 0xB103, 240, 138, 66, 47, 3200, 19, 0.66, 360, 0.34, 0.40, 0.73},
    {"bpunch4.wav", 0xB104, 290, 132, 62, 60, 2800, 24, 0.68, 330, 0.38, 0.40, 0.79},
    {"bpunch5.wav", 0xB105, 340, 126, 58, 76, 2400, 30, 0.70, 300, 0.42, 0.45, 0.84},
};

// Coefficient of a one-pole low-pass at cutoff Hz.
double onePole(double cutoffHz) {
    return 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
}

std::vector<std::int16_t> synthesise(const Punch& p) {
    const int n = static_cast<int>(std::lround(p.lengthMs * kSampleRate / 1000.0));
    std::vector<double> out(static_cast<std::size_t>(n));
    Rng rng(p.seed);

    const double lp = onePole(p.noiseCutoffHz);
    double lp1 = 0.0, lp2 = 0.0;
    // State-variable band-pass for the body resonance.
    const double f = 2.0 * std::sin(std::numbers::pi * p.bodyHz / kSampleRate);
    const double damp = 0.7;
    double bpLow = 0.0, bpBand = 0.0;
    // High-pass for the snap: white noise minus its low-passed self.
    const double snapLp = onePole(1800.0);
    double snapState = 0.0;
    double phase = 0.0;

    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double ms = t * 1000.0;
        const double attack = 1.0 - std::exp(-ms / 1.2);

        const double hz = p.thumpToHz + (p.thumpFromHz - p.thumpToHz) * std::exp(-ms / 40.0);
        phase += kTwoPi * hz / kSampleRate;
        const double thump =
            (std::sin(phase) + 0.22 * std::sin(2.0 * phase)) * std::exp(-ms / p.thumpDecayMs);

        const double white = rng.noise();
        lp1 += lp * (white - lp1);
        lp2 += lp * (lp1 - lp2);
        const double slap = lp2 * 2.2 * p.noiseLevel * std::exp(-ms / p.noiseDecayMs);

        bpLow += f * bpBand;
        const double high = white - bpLow - damp * bpBand;
        bpBand += f * high;
        const double body = bpBand * 0.5 * p.bodyLevel * std::exp(-ms / (p.noiseDecayMs * 1.6));

        snapState += snapLp * (white - snapState);
        const double snap = (white - snapState) * p.snapLevel * std::exp(-ms / 2.5);

        out[static_cast<std::size_t>(i)] = attack * (thump + slap + body) + snap;
    }

    // Remove DC left by the asymmetric thump, then fade the tail so the file
    // does not end on a click.
    double hpIn = 0.0, hpOut = 0.0;
    const double hp = std::exp(-kTwoPi * 25.0 / kSampleRate);
    for (double& s : out) {
        const double y = hp * (hpOut + s - hpIn);
        hpIn = s;
        hpOut = y;
        s = y;
    }
    const int fade = std::min(n, kSampleRate * 20 / 1000);
    for (int i = 0; i < fade; ++i) {
        const double g = 0.5 - 0.5 * std::cos(std::numbers::pi * i / fade);
        out[static_cast<std::size_t>(n - 1 - i)] *= g;
    }

    // A touch of saturation gives the heavier blows body, then normalise.
    double maxAbs = 0.0;
    for (double& s : out) {
        s = std::tanh(1.4 * s);
        maxAbs = std::max(maxAbs, std::abs(s));
    }
    const double gain = maxAbs > 0.0 ? p.peak / maxAbs : 0.0;
    std::vector<std::int16_t> pcm(out.size());
    std::transform(out.begin(), out.end(), pcm.begin(), [gain](double s) {
        return static_cast<std::int16_t>(std::lround(s * gain * 32767.0));
    });
    return pcm;
}

void putLe(QByteArray& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Canonical 44-byte RIFF header, PCM, mono, 16-bit.
QByteArray wavFile(const std::vector<std::int16_t>& pcm) {
    const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
    QByteArray b;
    b.reserve(static_cast<qsizetype>(44 + dataBytes));
    b.append("RIFF");
    putLe(b, 36 + dataBytes, 4);
    b.append("WAVE");
    b.append("fmt ");
    putLe(b, 16, 4);
    putLe(b, 1, 2); // PCM
    putLe(b, 1, 2); // mono
    putLe(b, kSampleRate, 4);
    putLe(b, kSampleRate * 2, 4); // byte rate
    putLe(b, 2, 2);               // block align
    putLe(b, 16, 2);              // bits per sample
    b.append("data");
    putLe(b, dataBytes, 4);
    for (std::int16_t s : pcm)
        putLe(b, static_cast<std::uint16_t>(s), 2);
    return b;
}

} // namespace

bool writeSounds(const QDir& dir, QString* failed) {
    for (const Punch& p : kPunches) {
        const QString path = dir.filePath(QString::fromLatin1(p.file));
        QFile file(path);
        const QByteArray bytes = wavFile(synthesise(p));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size()) {
            *failed = path;
            return false;
        }
    }
    return true;
}

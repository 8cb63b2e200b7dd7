#pragma once

// The turn about the vertical that best lays a set of seen points onto the known field positions
// of what was seen: a weighted least-squares fit of a turn and a shift together, in the ground
// plane. It keeps running sums only, so a fit costs no storage and never touches the heap.
class HeadingFit {
public:
    // One seen point: where it lies from the agent along the field-aligned axes as the agent now
    // believes them (m), where it really is on the field (m), and how much it counts.
    void add(double seenX, double seenY, double fieldX, double fieldY, double weight);

    // The cosine and sine of the turn that carries the seen points onto the field ones. False,
    // with both left alone, when the points do not fix a turn: fewer than two of them apart, or
    // sums that are not finite numbers.
    bool solve(double& cosine, double& sine) const;

private:
    double w = 0;                // sum of the weights
    double sx = 0, sy = 0;       // weighted sums of the seen points
    double fx = 0, fy = 0;       // weighted sums of the field points
    double ss = 0, ff = 0;       // weighted sums of the squared lengths, seen and field
    double along = 0, turn = 0;  // weighted sums of the dot and of the cross product (seen to field)
};

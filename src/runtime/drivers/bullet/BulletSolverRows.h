#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace ragshot::rt {

// The library's sequential-impulse solver with its inner step, one row of one constraint, done
// four lanes at a time. The library as the system ships it is built without its vector paths,
// so every row of every iteration (most of a step with awake ragdolls) ran on scalar arithmetic;
// the same sums in vector registers take about a third of the instructions.
class VectorRowSolver final : public btSequentialImpulseConstraintSolver {
 public:
  // The library picks its row functions again whenever the solver mode changes, here: ours go
  // back in after it.
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;
};

}  // namespace ragshot::rt

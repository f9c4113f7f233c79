// Placeholder until the deliverable's first source lands.

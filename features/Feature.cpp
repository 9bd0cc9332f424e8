/*
 * Binds each feature to its host, which must outlive it.
 */
#include "features/Feature.h"

Feature::Feature(FeatureHost& host) : host(host) {}

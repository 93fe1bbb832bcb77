/*
 * Builds the full rule list: one factory call per rule, pushed in a fixed sequence. Every call of
 * Catalog creates new rule objects, so the caller owns them through the returned vector and two
 * calls share nothing. Adding a rule means adding its factory call at the wanted position and
 * raising the reserve count to match. The sequence groups related rules: the general modeling and
 * structure rules come first, then the story rules, then the feature and scenario rules.
 */
#include "rules/catalog.h"

namespace rules {

std::vector<std::unique_ptr<Rule>> Catalog() {
  std::vector<std::unique_ptr<Rule>> catalog;
  // 73 is the number of push_back calls below, so the vector allocates once. A wrong count changes
  // only the allocation, never the content.
  catalog.reserve(73);
  // Position in this sequence is a rule's catalogue position. Moving a line changes the listing
  // and how findings that cannot be told apart are ordered.
  catalog.push_back(newEventNameWithAggregatePrefixRule());
  catalog.push_back(newAggregateWithoutEventsRule());
  catalog.push_back(newAggregateWithoutCommandsRule());
  catalog.push_back(newEventWithoutConsumerRule());
  catalog.push_back(newEventWithoutPublisherRule());
  catalog.push_back(newDuplicateTranslationLanguageRule());
  catalog.push_back(newTranslationIntoOwnLanguageRule());
  catalog.push_back(newAmbiguousNameRule());
  catalog.push_back(newBoundedContextWithoutConsistencyUnitRule());
  catalog.push_back(newDomainWithoutBoundedContextRule());
  catalog.push_back(newOrphanExternalSystemRule());
  catalog.push_back(newProcessManagerWithoutEventReactionsRule());
  catalog.push_back(newReadModelWithoutQueryRule());
  catalog.push_back(newOrphanActorRule());
  catalog.push_back(newAggregateIdentifiedByFieldRule());
  catalog.push_back(newDynamicConsistencyBoundaryIdentifiedByFieldRule());
  catalog.push_back(newProcessManagerCorrelatedByFieldRule());
  catalog.push_back(newProcessManagerTimerAtFieldRule());
  catalog.push_back(newCrossBoundedContextReferenceWithoutMappingRule());
  catalog.push_back(newOrphanContextMappingRule());
  catalog.push_back(newSubdomainWithoutBoundedContextRule());
  catalog.push_back(newReadModelWithoutProjectionsRule());
  catalog.push_back(newAggregateWithoutIdentifiedByRule());
  catalog.push_back(newAggregateWithoutStateRule());
  catalog.push_back(newDynamicConsistencyBoundaryWithoutIdentifiedByRule());
  catalog.push_back(newDynamicConsistencyBoundaryWithoutConsultsRule());
  catalog.push_back(newCommandWithoutDataRule());
  catalog.push_back(newCommandWithoutPublishesRule());
  catalog.push_back(newEventWithoutDataRule());
  catalog.push_back(newEventHandlerWithoutHandlesRule());
  catalog.push_back(newEventHandlerWithoutSideEffectsRule());
  catalog.push_back(newPolicyWithoutHandlesRule());
  catalog.push_back(newPolicyWithoutEmitsRule());
  catalog.push_back(newProcessManagerWithoutStartsWhenRule());
  catalog.push_back(newProcessManagerWithoutEndsWhenRule());
  catalog.push_back(newDomainServiceWithoutFunctionsRule());
  catalog.push_back(newQueryWithoutResultRule());
  catalog.push_back(newQueryWithoutReadModelRule());
  catalog.push_back(newReadModelWithoutSchemaRule());
  catalog.push_back(newValueObjectWithoutSchemaRule());
  catalog.push_back(newEntityWithoutIdentifiedByRule());
  catalog.push_back(newEntityWithoutSchemaRule());
  catalog.push_back(newEntityIdentifiedByFieldRule());
  catalog.push_back(newActorWithoutTypeRule());
  catalog.push_back(newExternalSystemWithoutDirectionRule());
  catalog.push_back(newConsumerAtLeastOnceWithoutIdempotencyRule());
  catalog.push_back(newHumanActorWithBackedByRule());
  // The story rules start here and run through the duplicate-work-object rule.
  catalog.push_back(newStoryWithoutSentencesRule());
  catalog.push_back(newStorySentenceWithoutEdgesRule());
  catalog.push_back(newStoryOrphanActorRule());
  catalog.push_back(newStoryOrphanWorkObjectRule());
  catalog.push_back(newStoryOrphanGroupRule());
  catalog.push_back(newStoryUnknownGroupMembershipRule());
  catalog.push_back(newStoryDuplicateActorNameRule());
  catalog.push_back(newStoryDuplicateGroupNameRule());
  catalog.push_back(newStoryDuplicateWorkObjectInSentenceRule());
  // Feature and scenario rules follow and close the catalogue.
  catalog.push_back(newFeatureWithoutScenariosRule());
  catalog.push_back(newScenarioWithoutWhenRule());
  catalog.push_back(newScenarioWithoutThenRule());
  catalog.push_back(newFeatureReferencesUnknownAggregateRule());
  catalog.push_back(newFeatureReferencesUnknownDynamicConsistencyBoundaryRule());
  catalog.push_back(newFeatureReferencesUnknownProcessManagerRule());
  catalog.push_back(newFeatureReferencesUnknownReadModelRule());
  catalog.push_back(newScenarioReferencesUnknownEventRule());
  catalog.push_back(newScenarioReferencesUnknownCommandRule());
  catalog.push_back(newScenarioReferencesUnknownQueryRule());
  catalog.push_back(newScenarioReferencesUnknownTimerRule());
  catalog.push_back(newScenarioReferencesUnknownActorRule());
  catalog.push_back(newScenarioActorNotPermittedRule());
  catalog.push_back(newScenarioRejectionReferencesUnknownInvariantRule());
  catalog.push_back(newUncoveredInvariantRule());
  catalog.push_back(newScenarioWhenMismatchedFeatureScopeRule());
  catalog.push_back(newScenarioThenMismatchedFeatureScopeRule());
  // The vector of unique_ptr is moved out to the caller, who takes ownership of every rule in it.
  return catalog;
}

}  // namespace rules

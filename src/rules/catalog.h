#pragma once
// The fixed catalogue of lint rules. Its order is the order rules are listed in,
// and the order their findings keep when the collector cannot tell them apart.

#include <memory>
#include <vector>

#include "rules/rule.h"

namespace rules {

// All 73 rules in catalogue order, built fresh on each call. No rule is left out
// for any reason, the extension rules included.
std::vector<std::unique_ptr<Rule>> Catalog();

// One factory per rule, defined in the rule's own source file, in catalogue order.
std::unique_ptr<Rule> newEventNameWithAggregatePrefixRule();                        // 1
std::unique_ptr<Rule> newAggregateWithoutEventsRule();                              // 2
std::unique_ptr<Rule> newAggregateWithoutCommandsRule();                            // 3
std::unique_ptr<Rule> newEventWithoutConsumerRule();                                // 4
std::unique_ptr<Rule> newEventWithoutPublisherRule();                               // 5
std::unique_ptr<Rule> newDuplicateTranslationLanguageRule();                        // 6
std::unique_ptr<Rule> newTranslationIntoOwnLanguageRule();                          // 7
std::unique_ptr<Rule> newAmbiguousNameRule();                                       // 8
std::unique_ptr<Rule> newBoundedContextWithoutConsistencyUnitRule();                // 9
std::unique_ptr<Rule> newDomainWithoutBoundedContextRule();                         // 10
std::unique_ptr<Rule> newOrphanExternalSystemRule();                                // 11
std::unique_ptr<Rule> newProcessManagerWithoutEventReactionsRule();                 // 12
std::unique_ptr<Rule> newReadModelWithoutQueryRule();                               // 13
std::unique_ptr<Rule> newOrphanActorRule();                                         // 14
std::unique_ptr<Rule> newAggregateIdentifiedByFieldRule();                          // 15
std::unique_ptr<Rule> newDynamicConsistencyBoundaryIdentifiedByFieldRule();         // 16
std::unique_ptr<Rule> newProcessManagerCorrelatedByFieldRule();                     // 17
std::unique_ptr<Rule> newProcessManagerTimerAtFieldRule();                          // 18
std::unique_ptr<Rule> newCrossBoundedContextReferenceWithoutMappingRule();          // 19
std::unique_ptr<Rule> newOrphanContextMappingRule();                                // 20
std::unique_ptr<Rule> newSubdomainWithoutBoundedContextRule();                      // 21
std::unique_ptr<Rule> newReadModelWithoutProjectionsRule();                         // 22
std::unique_ptr<Rule> newAggregateWithoutIdentifiedByRule();                        // 23
std::unique_ptr<Rule> newAggregateWithoutStateRule();                               // 24
std::unique_ptr<Rule> newDynamicConsistencyBoundaryWithoutIdentifiedByRule();       // 25
std::unique_ptr<Rule> newDynamicConsistencyBoundaryWithoutConsultsRule();           // 26
std::unique_ptr<Rule> newCommandWithoutDataRule();                                  // 27
std::unique_ptr<Rule> newCommandWithoutPublishesRule();                             // 28
std::unique_ptr<Rule> newEventWithoutDataRule();                                    // 29
std::unique_ptr<Rule> newEventHandlerWithoutHandlesRule();                          // 30
std::unique_ptr<Rule> newEventHandlerWithoutSideEffectsRule();                      // 31
std::unique_ptr<Rule> newPolicyWithoutHandlesRule();                                // 32
std::unique_ptr<Rule> newPolicyWithoutEmitsRule();                                  // 33
std::unique_ptr<Rule> newProcessManagerWithoutStartsWhenRule();                     // 34
std::unique_ptr<Rule> newProcessManagerWithoutEndsWhenRule();                       // 35
std::unique_ptr<Rule> newDomainServiceWithoutFunctionsRule();                       // 36
std::unique_ptr<Rule> newQueryWithoutResultRule();                                  // 37
std::unique_ptr<Rule> newQueryWithoutReadModelRule();                               // 38
std::unique_ptr<Rule> newReadModelWithoutSchemaRule();                              // 39
std::unique_ptr<Rule> newValueObjectWithoutSchemaRule();                            // 40
std::unique_ptr<Rule> newEntityWithoutIdentifiedByRule();                           // 41
std::unique_ptr<Rule> newEntityWithoutSchemaRule();                                 // 42
std::unique_ptr<Rule> newEntityIdentifiedByFieldRule();                             // 43
std::unique_ptr<Rule> newActorWithoutTypeRule();                                    // 44
std::unique_ptr<Rule> newExternalSystemWithoutDirectionRule();                      // 45
std::unique_ptr<Rule> newConsumerAtLeastOnceWithoutIdempotencyRule();               // 46
std::unique_ptr<Rule> newHumanActorWithBackedByRule();                              // 47
std::unique_ptr<Rule> newStoryWithoutSentencesRule();                               // 48
std::unique_ptr<Rule> newStorySentenceWithoutEdgesRule();                           // 49
std::unique_ptr<Rule> newStoryOrphanActorRule();                                    // 50
std::unique_ptr<Rule> newStoryOrphanWorkObjectRule();                               // 51
std::unique_ptr<Rule> newStoryOrphanGroupRule();                                    // 52
std::unique_ptr<Rule> newStoryUnknownGroupMembershipRule();                         // 53
std::unique_ptr<Rule> newStoryDuplicateActorNameRule();                             // 54
std::unique_ptr<Rule> newStoryDuplicateGroupNameRule();                             // 55
std::unique_ptr<Rule> newStoryDuplicateWorkObjectInSentenceRule();                  // 56
std::unique_ptr<Rule> newFeatureWithoutScenariosRule();                             // 57
std::unique_ptr<Rule> newScenarioWithoutWhenRule();                                 // 58
std::unique_ptr<Rule> newScenarioWithoutThenRule();                                 // 59
std::unique_ptr<Rule> newFeatureReferencesUnknownAggregateRule();                   // 60
std::unique_ptr<Rule> newFeatureReferencesUnknownDynamicConsistencyBoundaryRule();  // 61
std::unique_ptr<Rule> newFeatureReferencesUnknownProcessManagerRule();              // 62
std::unique_ptr<Rule> newFeatureReferencesUnknownReadModelRule();                   // 63
std::unique_ptr<Rule> newScenarioReferencesUnknownEventRule();                      // 64
std::unique_ptr<Rule> newScenarioReferencesUnknownCommandRule();                    // 65
std::unique_ptr<Rule> newScenarioReferencesUnknownQueryRule();                      // 66
std::unique_ptr<Rule> newScenarioReferencesUnknownTimerRule();                      // 67
std::unique_ptr<Rule> newScenarioReferencesUnknownActorRule();                      // 68
std::unique_ptr<Rule> newScenarioActorNotPermittedRule();                           // 69
std::unique_ptr<Rule> newScenarioRejectionReferencesUnknownInvariantRule();         // 70
std::unique_ptr<Rule> newUncoveredInvariantRule();                                  // 71
std::unique_ptr<Rule> newScenarioWhenMismatchedFeatureScopeRule();                  // 72
std::unique_ptr<Rule> newScenarioThenMismatchedFeatureScopeRule();                  // 73

}  // namespace rules

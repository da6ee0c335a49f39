#pragma once
// The keys of each kind of record block in the model file, in file order.
// Names and nested lists are handled by the reader and writer themselves,
// since a record is created from its name and nested lists have their own
// tag lines.

#include "ModelField.h"

class CDisease;
class CLocation;
class CGroup;
class GroupsForAreaItem;
class VectorAreaLocationsItem;
class CVector;
class CResponse;
class CRunConfiguration;

namespace ModelFileLayout {

const CModelFieldTable<CDisease>& DiseaseFields();
const CModelFieldTable<CLocation>& LocationFields();
const CModelFieldTable<CGroup>& GroupFields();
const CModelFieldTable<GroupsForAreaItem>& AreaGroupFields();
const CModelFieldTable<CVector>& VectorFields();
// After the area and location names, which make the item.
const CModelFieldTable<VectorAreaLocationsItem>& VectorPlaceFields();
const CModelFieldTable<CResponse>& ResponseFields();
const CModelFieldTable<CRunConfiguration>& ConfigurationFields();

} // namespace ModelFileLayout

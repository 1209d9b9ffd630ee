#include "modules/recipes/RecipesRegistration.h"

#include "modules/recipes/frmRecipe.h"

#include "services/FormRegistry.h"
#include "services/ModuleCatalogue.h"

namespace recipes {

void RegisterForms()
{
    basVelunda::RegisterForm(modules::FormName(modules::Area::Recipe),
                             [](OverviewSource& overview) -> QWidget* { return new frmRecipe(overview); });
}

} // namespace recipes

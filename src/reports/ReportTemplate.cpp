// Written in the report work now under way.

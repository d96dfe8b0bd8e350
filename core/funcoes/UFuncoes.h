#pragma once
// The class functions of the newer code, reached as TFuncoes::F...: texts,
// numbers and validation on one side; objects, system and windows on the other.
#include "core/acesso/UNivelAcessoTela.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UFuncoesTexto.h"

class TFuncoes : public TFuncoesTexto, public TFuncoesObjetos, public TFuncoesAcesso {};

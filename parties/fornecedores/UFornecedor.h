#pragma once
// One supplier (a FORNECE row) as the rest of the system reads it. The field
// list below is the one description of the record: members, accessors, the
// property registry and the DAO's statement and row mapping are built from it.
// Each property is named as its column, spelled as the DAO's statement spells
// it. IDENTIFICACAO, CODMUNICIPIO and OPTANTESIMPLES stay out of the record.
//
// Tax fields (CARACTERISTICA_TRIBUTARIA, REGIMETRIBUTARIO, DETALHE_REGIME):
// 99 means "not informed".
#include "core/base/UObjeto.h"
#include <QString>
#include <type_traits>

// X(Property, C++ type, value of a new record)
#define ORV_CAMPOS_FORNECEDOR(X)               \
  X(Codfornec, QString, {})                    \
  X(Nome, QString, {})                         \
  X(Nomefantasia, QString, {})                 \
  X(Bairro, QString, {})                       \
  X(Cep, QString, {})                          \
  X(Campolivre1, QString, {})                  \
  X(Campolivre2, QString, {})                  \
  X(Cgccpf, QString, {})                       \
  X(Codcidade, QString, {})                    \
  X(Codtipo, QString, {})                      \
  X(Contacx, QString, {})                      \
  X(Contato, QString, {})                      \
  X(Ctctbred, QString, {})                     \
  X(Endereco, QString, {})                     \
  X(Estado, QString, {})                       \
  X(Fax, QString, {})                          \
  X(Fone, QString, {})                         \
  X(Inscest, QString, {})                      \
  X(Observacao, QString, {})                   \
  X(Pessoa_fj, QString, {})                    \
  X(Homepage, QString, {})                     \
  X(Email, QString, {})                        \
  X(Ativo, QString, {})                        \
  X(Codcliente, QString, {})                   \
  X(Celular, QString, {})                      \
  X(Inscmunicipal, QString, {})                \
  X(Tipofornece, QString, {})                  \
  X(Comissao, double, 0)                       \
  X(Complemento, QString, {})                  \
  X(Numero, QString, {})                       \
  X(Caracteristica_Tributaria, int, 99)        \
  X(RegimeTributario, int, 99)                 \
  X(Detalhe_Regime, int, 99)

// A value record: whoever receives one owns it. A new record has every text
// empty, Comissao 0 and the three tax fields 99.
class TFornecedor : public TObjeto {
  ORV_CLASSE(TFornecedor)

public:
#define ORV_ACESSORES_FORNECEDOR(P, T, V)                                                    \
  std::conditional_t<std::is_same_v<T, QString>, const T&, T> Get##P() const { return F##P; } \
  void Set##P(std::conditional_t<std::is_same_v<T, QString>, const T&, T> v) { F##P = v; }
  ORV_CAMPOS_FORNECEDOR(ORV_ACESSORES_FORNECEDOR)
#undef ORV_ACESSORES_FORNECEDOR

private:
#define ORV_MEMBROS_FORNECEDOR(P, T, V) T F##P = V;
  ORV_CAMPOS_FORNECEDOR(ORV_MEMBROS_FORNECEDOR)
#undef ORV_MEMBROS_FORNECEDOR
};

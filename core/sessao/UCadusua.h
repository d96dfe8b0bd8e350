#pragma once
// A user: one CADUSUA row, as published properties named like the columns
// (mixed case), and the list of users. The property table below is the one
// description of the model: members, accessors, the property registry and
// the DAO's row mapping are all built from it.
//
// Reading rule of each column (the DAO's mapping):
//   Sempre     always read (an absent column is an error);
//   Lista      always read by the list, read by the one-user search only
//              when the result has the column;
//   SeExistir  read only when the result has the column (older databases
//              keep the constructor's value);
//   Nunca      never read by the DAO (the users register writes it).
#include "core/base/UObjeto.h"
#include <QDateTime>
#include <QString>
#include <type_traits>

// X(Property, "COLUMN", C++ type, reading rule)
#define ORV_CAMPOS_CADUSUA(X)                                                   \
  X(Usuario, "USUARIO", QString, Sempre)                                        \
  X(Senha, "SENHA", QString, Sempre)                                            \
  X(Nome, "NOME", QString, Sempre)                                              \
  X(Lotacao, "LOTACAO", QString, Sempre)                                        \
  X(Cargo, "CARGO", QString, Sempre)                                            \
  X(Re, "RE", QString, Sempre)                                                  \
  X(Ramal, "RAMAL", QString, Sempre)                                            \
  X(Departamento, "DEPARTAMENTO", QString, Sempre)                              \
  X(Impressora, "IMPRESSORA", QString, Sempre)                                  \
  X(Alfa, "ALFA", QString, Sempre)                                              \
  X(Equipamento, "EQUIPAMENTO", QString, Sempre)                                \
  X(Podemexerdata, "PODEMEXERDATA", QString, Sempre)                            \
  X(Codvendedor, "CODVENDEDOR", QString, Sempre)                                \
  X(Codempresa, "CODEMPRESA", QString, Sempre)                                  \
  X(Codcomprador, "CODCOMPRADOR", QString, Sempre)                              \
  X(Autorizaoc, "AUTORIZAOC", QString, Sempre)                                  \
  X(Autorizasolic, "AUTORIZASOLIC", QString, Sempre)                            \
  X(Autorizadireta, "AUTORIZADIRETA", QString, Sempre)                          \
  X(Alteraprecoorc, "ALTERAPRECOORC", QString, Sempre)                          \
  X(Percdescmax, "PERCDESCMAX", double, Sempre)                                 \
  X(Percdescmaxcart, "PERCDESCMAXCART", double, Sempre)                         \
  X(Prazomediomax, "PRAZOMEDIOMAX", int, Sempre)                                \
  X(Gerente, "GERENTE", QString, Sempre)                                        \
  X(Tipospedidocancela, "TIPOSPEDIDOCANCELA", QString, Sempre)                  \
  X(Codopercautorizados, "CODOPERCAUTORIZADOS", QString, Sempre)                \
  X(Usuariosdescliq, "USUARIOSDESCLIQ", QString, Sempre)                        \
  X(Liberatroca, "LIBERATROCA", QString, Sempre)                                \
  X(Autorizalimcli, "AUTORIZALIMCLI", QString, Sempre)                          \
  X(Percmaxdescliq, "PERCMAXDESCLIQ", double, Sempre)                           \
  X(Podebaixarcheque, "PODEBAIXARCHEQUE", QString, Sempre)                      \
  X(Podeestornarcheque, "PODEESTORNARCHEQUE", QString, Sempre)                  \
  X(Podealterarnumerodovoid, "PODEALTERARNUMERODOVOID", QString, Sempre)        \
  X(Tempoocioso, "TEMPOOCIOSO", int, Sempre)                                    \
  X(Precosaalterar, "PRECOSAALTERAR", QString, Sempre)                          \
  X(Codperfilce, "CODPERFILCE", QString, Sempre)                                \
  X(Tpvendaautorizados, "TPVENDAAUTORIZADOS", QString, Sempre)                  \
  X(Ativo, "ATIVO", QString, Sempre)                                            \
  X(Acessasomatoria, "ACESSASOMATORIA", QString, Sempre)                        \
  X(Alteraprecolaudoassis, "ALTERAPRECOLAUDOASSIS", QString, Sempre)            \
  X(Alteradescprodorc, "ALTERADESCPRODORC", QString, Sempre)                    \
  X(Digital1, "DIGITAL1", QString, Sempre)                                      \
  X(Digital2, "DIGITAL2", QString, Sempre)                                      \
  X(Digital3, "DIGITAL3", QString, Sempre)                                      \
  X(Imprimevendaaprazo, "IMPRIMEVENDAAPRAZO", QString, Sempre)                  \
  X(Tpvendaautorizadosorc, "TPVENDAAUTORIZADOSORC", QString, Sempre)            \
  X(Aprovaconferenciaoc, "APROVACONFERENCIAOC", int, Sempre)                    \
  X(Naoalteraouexclui, "NAOALTERAOUEXCLUI", QString, Sempre)                    \
  X(Exibetelaboasvindas, "EXIBETELABOASVINDAS", QString, Sempre)                \
  X(Ordenamenu, "ORDENAMENU", QString, Sempre)                                  \
  X(Version, "VERSION", QDateTime, Sempre)                                      \
  X(HabilitaPrecodeCustoOrdProd, "HABILITAPRECODECUSTOORDPROD", int, Lista)     \
  X(CancelaFaturamentoAposPrazo, "CANCELAFATURAMENTOAPOSPRAZO", int, Lista)     \
  X(IdUsuarioJava, "IDUSUARIOJAVA", int, SeExistir)                             \
  X(PermissaoListaClientes, "PERMISSAOLISTACLIENTES", int, SeExistir)           \
  X(CodigoAleatorio, "CODIGOALEATORIO", int, Nunca)                             \
  X(NivelPermissaoPesquisa, "NIVELPERMISSAOPESQUISA", int, SeExistir)           \
  X(PercMaxDescCheckout, "PERCMAXDESCCHECKOUT", double, SeExistir)              \
  X(ExcluirItemDAV, "EXCLUIRITEMDAV", bool, SeExistir)                          \
  X(FaturarDAV, "FATURARDAV", bool, SeExistir)                                  \
  X(GravarDAV, "GRAVARDAV", bool, SeExistir)                                    \
  X(PesqClienteCPFCNPJ, "PESQCLIENTECPFCNPJ", bool, SeExistir)                  \
  X(AlteraPrecoCustoVendaManual, "ALTERAPRECOCUSTOVENDAMANUAL", int, SeExistir) \
  X(AlteraTPOImpostosPrevenda, "ALTERATPOIMPOSTOSPREVENDA", bool, SeExistir)    \
  X(BaixaNegativacaoCliente, "BAIXANEGATIVACAOCLIENTE", bool, SeExistir)        \
  X(Consultaclienteporcpfcnpj, "CONSULTACLIENTEPORCPFCNPJ", bool, SeExistir)    \
  X(Liberanfdevolucaocomdiferenca, "LIBERANFDEVOLUCAOCOMDIFERENCA", int, SeExistir) \
  X(PermissaoAbaPreco, "PERMISSAOABAPRECO", bool, Nunca)                        \
  X(ImprimeRelOutrasFiliais, "IMPRIMERELOUTRASFILIAIS", int, SeExistir)         \
  X(TpvendaAutCheckout, "TPVENDAAUTCHECKOUT", QString, Nunca)                   \
  X(TpLancBancario, "TPLANCBANCARIO", QString, SeExistir)                       \
  X(EstornaPagtoDigital, "ESTORNAPAGTODIGITAL", bool, SeExistir)                \
  X(Baixa_Credito_Fornecedor, "BAIXA_CREDITO_FORNECEDOR", int, SeExistir)       \
  X(Estorna_Credito_Fornecedor, "ESTORNA_CREDITO_FORNECEDOR", int, SeExistir)   \
  X(AlteraTipoDocReceberPrevenda, "ALTERATIPODOCRECEBERPREVENDA", int, SeExistir) \
  X(InformaTaxaJurosPrevenda, "INFORMATAXAJUROSPREVENDA", bool, SeExistir)      \
  X(AcessarRentabilidadePrevenda, "ACESSARRENTABILIDADEPREVENDA", bool, SeExistir) \
  X(ConsultaPedidosFaturados, "CONSULTAPEDIDOSFATURADOS", bool, SeExistir)      \
  X(ConsultaPedidosNaoFaturados, "CONSULTAPEDIDOSNAOFATURADOS", bool, SeExistir) \
  X(Alerta_Devolucao_Entrega, "ALERTA_DEVOLUCAO_ENTREGA", int, SeExistir)       \
  X(ExibeStatusTorvaLino, "EXIBE_STATUS_TORVALINO", bool, SeExistir)            \
  X(AgendaEnvioXML, "AGENDAENVIOXML", bool, SeExistir)                          \
  X(DisparaEnvioXML, "DISPARAENVIOXML", bool, SeExistir)                        \
  X(AlteraOperacaoPreVenda, "ALTERAOPERACAOPREVENDA", int, SeExistir)

enum class TLeituraCadusua { Sempre, Lista, SeExistir, Nunca };

class TCadusua : public TObjeto {
  ORV_CLASSE(TCadusua)
  template <typename T> using Leitura = std::conditional_t<std::is_same_v<T, QString> || std::is_same_v<T, QDateTime>, const T&, T>;

public:
  // Texts empty, numbers 0 and flags false, except ImprimeRelOutrasFiliais = 1
  // and InformaTaxaJurosPrevenda, ConsultaPedidosFaturados and
  // ConsultaPedidosNaoFaturados = true.
  TCadusua();

#define ORV_ACESSORES_CADUSUA(P, C, T, L)          \
  Leitura<T> Get##P() const { return F##P; }       \
  void Set##P(Leitura<T> v) { F##P = v; }
  ORV_CAMPOS_CADUSUA(ORV_ACESSORES_CADUSUA)
#undef ORV_ACESSORES_CADUSUA

private:
#define ORV_MEMBROS_CADUSUA(P, C, T, L) T F##P{};
  ORV_CAMPOS_CADUSUA(ORV_MEMBROS_CADUSUA)
#undef ORV_MEMBROS_CADUSUA
};

// Users in the order they were added; the list owns them.
class TColCadusua : public TColecao<TCadusua> {
public:
  std::unique_ptr<TListaObjetos> criarVazia() const override { return std::make_unique<TColCadusua>(); }
};

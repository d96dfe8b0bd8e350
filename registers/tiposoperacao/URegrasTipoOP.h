#pragma once
// The rules each operation kind applies to the options of the operation-type
// register, as data: for every kind ("1" to "9", "A" to "E") and option, whether
// the option is enabled or disabled, shown or hidden, unchecked, or left as the
// earlier steps made it. FRegrasTipoOp is a pure function over the few facts
// of the window it needs (mode, release, kind, CFOPs, special note, ...) and
// answers what to do to each option; the window applies the answer to its
// controls. Nothing here touches a widget or the database.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The kind-dependent options (one entry may stand for several controls that
// always share one rule).
enum class TOpcaoTipoOp : int {
  PercentualPisCofins,      // "Percentual PIS/COFINS"
  Nop,                      // first CFOP field
  Nop2,                     // second CFOP field
  ConsiderarVendas,         // "Considerar em Vendas"
  ConsiderarComissao,       // "Considerar em Comissão"
  IcmsBaseIpi,              // "ICMS", "Altera Base ICMS", "IPI"
  IpiIncidencias,           // "IPI Sempre Base do ICMS", "IPI incide sobre o frete", "IPI/ICMS incide sobre outras despesas"
  GeraReceber,              // "Gera &Receber"
  LivroFiscalIcms,          // "Livro Fiscal Icms"
  GeraPagar,                // "Gera Contas a &Pagar"
  ContaCaixaObrigatoria,    // cash account required
  AtualizaEstoqueEntrega,   // "Atualiza Estoque", "Emissão de NF Venda para Entrega Futura"
  BaixaOrdemCompras,        // "Baixa Ordem de Compras"
  DevolucaoVendas,          // "Devolução de Vendas"
  DevolucaoCompras,         // "Devolução de Compras"
  IpiNaoDestaca,            // "IPI somar ao total da NF e não ser destacado"
  EntradaConsignacao,       // "Ent. de Merc. Consig."
  DevolucaoConsignacao,     // "Devolução de Consig."
  SaidaConsignacao,         // "Saída de Consignação"
  DevConsigNaoVendida,      // "Dev. Consig. Não Vend"
  FaturamentoConsignacao,   // "Faturamento Consig."
  FatMercConsignacao,       // "Fat. Merc. Consig."
  FinalizacaoPedido,        // "Finalização do Pedido - Emitir NF"
  FreteSeguroIcms,          // "Frete incide sobre o ICMS", "Seguro incide sobre ICMS"
  ExigeImportacaoPedido,    // "Exige importação de pedido na emissão de NF"
  SubstTributariaManual,    // "Informar Subst. Tributária Manualmente"
  IsencaoIss,               // "Isenção do ISS (Conforme Lei 116)"
  IpiBaseSt,                // "IPI Incide sobre Substituição Tributária"
  OutrasDespesasIcmsSt,     // "Outras despesas incide sobre ICMS ST "
  FreteSeguroIcmsSt,        // "Frete incide sobre ICMS ST", "Seguro incide sobre ICMS ST"
  DevolucaoSimbolica,       // "Devolução simbólica de mercadoria (...)"
  DevolucaoVariosPedidos,   // "Devolução de nota de vários pedidos"
  UsaSus,                   // "Usa SUS na emissão de NF"
  IntegracaoBancaria,       // "Integração &Bancária", "Integ. Com &Pré-Datados", "&Dados Bancários", "&Emite Cheque"
  IntegracaoCaixa,          // "Integração com o &Caixa"
  ContaCaixa,               // "Conta Cx" with its edit and lookup
  FinanceiroDevolucao,      // "Financeiro nas devoluções de compra"
  AbaterOutrasDespesas,     // "Abater outras despesas"
  ContraNotaProdutor,       // "Contra nota de produtor rural"
  AtualizaPrecoCusto,       // "Atualiza preço de custo"
  IcmsDesonerado,           // "Calcula valor de ICMS desonerado"
  // Options only the baseline of a kind change touches.
  GeraContabilidade,        // "Gera &Contabilidade"
  InformarObsLivros,        // "Informar Obs. Livros Fiscais"
  RetemInssNfs,             // "Solicita e retém INSS na NF eletrônica de serviço simples"
  NaoGeraPisCofins,         // "Não gerar valor para PIS/COFINS"
  SugestaoCompra,           // "Considerar Sugestão Compra"
  AdmCartoes,               // group "Integração com Financeira/Adm. de Cartões"
  EntradaProdutos,          // "Configurações para Entrada de Produtos"
  Quantidade
};
constexpr int kTipoOpQuantidadeOpcoes = int(TOpcaoTipoOp::Quantidade);

// What the rules do to one option; an empty optional leaves that state alone.
struct TEfeitoOpcaoTipoOp {
  std::optional<bool> habilitada;
  std::optional<bool> visivel;
  bool desmarca = false;  // unchecked (a radio group keeps its item)
  bool operator==(const TEfeitoOpcaoTipoOp&) const = default;
};

// The facts of the window the rules read.
struct TSituacaoTipoOp {
  QString tipo;                 // the kind's code; empty: none chosen
  QString modo;                 // "I", "A", "E", "C", "P" or empty when idle
  bool liberado = false;        // the manager's release was given
  bool mudouTipo = false;       // the kind was just clicked (the baseline runs first)
  bool colunaUsaSus = false;    // CDOPERC has the column USASUSNF
  QString nop, nop2;            // the CFOP fields ("9999/9999")
  int itemFinanceiroDevolucao = -1;   // selected item of "Financeiro nas devoluções de compra"
  bool financeiroDevolucaoHabilitado = false;  // its state before the rules
  bool comissaoHabilitada = false;    // "Considerar em Comissão" before the rules
  bool codigoDeTroca = false;   // the code is one of the exchange parameters' operation codes
};

struct TRegrasAplicadasTipoOp {
  std::array<TEfeitoOpcaoTipoOp, kTipoOpQuantidadeOpcoes> opcoes{};
  QStringList notas;              // "Tipos de notas específicas": "(Nenhum)" then the kind's notes
  bool notasHabilitadas = false;
  bool limpaCreditoIcms = false;  // the ICMS-credit note flag is cleared
  bool mostraInfoComissao = false;
  bool limpaNop2 = false;         // kind click: the second CFOP is emptied
  const TEfeitoOpcaoTipoOp& operator[](TOpcaoTipoOp o) const { return opcoes[size_t(o)]; }
  TEfeitoOpcaoTipoOp& operator[](TOpcaoTipoOp o) { return opcoes[size_t(o)]; }
};

// The kinds in the order of the window's radio group.
const QStringList& FTiposOperacaoOrdem();

// The rule cell of a kind for an option, as written in the kind table ("E",
// "D", "D0", "0", "V,E", "H", "(1)".."(3)" or "." for none).
QString FCelulaRegraTipoOp(TOpcaoTipoOp opcao, const QString& tipo);

// The special notes a kind offers, after "(Nenhum)".
QStringList FNotasDoTipo(const QString& tipo, const QString& nop, const QString& nop2);

// Everything the kind's rules do to the options for the window's situation.
TRegrasAplicadasTipoOp FRegrasTipoOp(const TSituacaoTipoOp& situacao);

// Whether the kind's code (one character) is among the given codes ("234AB").
bool FTipoOpEntre(const QString& tipo, const char* tipos);

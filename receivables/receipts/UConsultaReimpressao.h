#pragma once
// The liquidations a receipt can be printed again for: the movements in
// force of one kind that match the reprint window's filter, each with its
// document, customer, payment form, its part of a liquidation by value and
// the document's open value just before it, read in one statement.
#include "finance/receber/UMovirecDao.h"
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class TConexaoBanco;
class TFiltroMovirec;

struct TLinhaReimpressao {
  QString CodEmpresa;
  int OrdemLiqReceber = 0, CodLiqValor = 0, CodLiqIntegrada = 0;
  QString CodDocto, TipoDocto, TipoMov, NumOrd, CodCliente, NomeCliente, CpfCnpj;
  double ValorDocto = 0, JurosMulta = 0, ValorDesc = 0, ValorCorrigido = 0, ValorMov = 0, ValorAberto = 0;
  QDate DtEmissao, DtMovimento, DtVencimento;
  double ValorEmAbertoLiq = 0;  // the document's open value just before this liquidation
  QString FormaPgto;            // the payment form's description, "VC" without one
  // The liquidation number of the window's kind.
  int numeroLiquidacao(TTipoLiquidacaoRec tipo) const;
};

struct TResultadoReimpressao {
  std::vector<TLinhaReimpressao> Linhas;
  // The listing stopped at a document grouped into an invoice (DOCURECFATURA).
  bool ParouEmAgrupado = false;
};

// The search's gauge: the movements read, then one step per movement.
struct TProgressoReimpressao {
  std::function<void(int)> aoMaximo;
  std::function<void()> aoPasso;
};

class TConsultaReimpressao {
public:
  explicit TConsultaReimpressao(TConexaoBanco* conexao);
  // The statement and its values; `empresaLogin` is the company chosen at login.
  TCondicoesMovirec MontarSql(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo,
                              const QString& empresaLogin) const;
  // The rows in listing order, up to the first grouped document. Raises
  // "Nenhuma liquidação encontrada com os dados informados." when no movement matches.
  TResultadoReimpressao Listar(const TFiltroMovirec& filtro, TTipoLiquidacaoRec tipo, const QString& empresaLogin,
                               const TProgressoReimpressao& progresso = {});

private:
  TConexaoBanco* FConexao;
};

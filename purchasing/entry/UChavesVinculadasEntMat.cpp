/*
 * Brings the stored links of one entry into line with a list of keys. The stored rows are read
 * into memory once; the removals and the insertions both compare against that copy. Each cost run
 * comes after the row changes it depends on, and its errors leave through one wrapper.
 */
#include "purchasing/entry/UChavesVinculadasEntMat.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "purchasing/custo/UPrecoCusto.h"
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/entry/UConfirmaCabEntMat.h"
#include <functional>
#include <memory>
#include <vector>

namespace entmat {

namespace {

void cv_chaveNota(TConsulta& q, const TChaveCabEntMat& nota)
{
  q.ParamByName(QStringLiteral("E")).setAsString(nota.filial);
  q.ParamByName(QStringLiteral("F")).setAsString(nota.fornecedor.trimmed());
  // A longer number is cut to its last 9 characters: "000123456789" is bound as "123456789". A
  // shorter one is bound as it is.
  q.ParamByName(QStringLiteral("N")).setAsString(nota.numero.right(9));
}

// A cost run that fails refuses the save with its own text: the window
// shows it as it is and the whole save rolls back.
void cv_calculaCusto(const std::function<void()>& corrida)
{
  try {
    corrida();
  } catch (const ERecusaGravacaoCab&) {
    // A refusal passes on unchanged, without the prefix added below.
    throw;
  } catch (const EErro& e) {
    throw ECustoGravacaoCab(QString::fromUtf8("Ocorreu um erro durante o cálculo do preço de custo.\rMotivo:") +
                            e.mensagem());
  }
}

} // namespace

void PGravaChavesVinculadas(TConexaoBanco* cn, const TChaveCabEntMat& nota, const QStringList& chaves,
                            TPrecoCusto* daJanela)
{
  // Trimmed, without blanks, first occurrence kept: " A ", "", "A" gives just "A". The later
  // comparisons rely on this form.
  QStringList listadas;
  for (const QString& c : chaves)
    if (!c.trimmed().isEmpty() && !listadas.contains(c.trimmed())) listadas << c.trimmed();
  // The window's calculator; without one, one of the branch, made only when a
  // cost run is due.
  std::unique_ptr<TPrecoCusto> custo;
  // `custo` lives until the function returns, so the runs for removed keys and the final one share
  // a single calculator.
  const auto calculadora = [&]() -> TPrecoCusto& {
    if (daJanela) return *daJanela;
    if (!custo) custo = std::make_unique<TPrecoCusto>(cn, cn, nota.filial);
    return *custo;
  };

  struct TVinculo {
    int codigo;
    QString chave;
    // True when the row has a non-blank NFENTRC_NUMERONF; only then does removing the link call
    // for a new cost.
    bool aplicado;
  };
  std::vector<TVinculo> gravados;
  {
    TConsulta q(cn);
    q.setSQL(QStringLiteral("SELECT CODIGO, CHAVEACESSO, NFENTRC_NUMERONF FROM CHAVENFEVINCULADACTE_NFENTRCMAT "
                            "WHERE CODEMPRESA = :E AND CODFORNEC = :F AND NUMERONF = :N ORDER BY CODIGO"));
    cv_chaveNota(q, nota);
    for (q.Open(); !q.Eof(); q.Next())
      gravados.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(),
                          !q.Fields(2).IsNull() && !q.Fields(2).AsString().trimmed().isEmpty()});
  }

  // The keys taken off the entry.
  TConsulta apaga(cn);
  apaga.setSQL(QStringLiteral("DELETE FROM CHAVENFEVINCULADACTE_NFENTRCMAT WHERE CODIGO = :C"));
  for (const TVinculo& v : gravados) {
    if (listadas.contains(v.chave)) continue;
    apaga.ParamByName(QStringLiteral("C")).setAsInteger(v.codigo);
    apaga.ExecSQL();
    // The row is deleted before this run, so the link is already gone when the cost is computed
    // again.
    if (v.aplicado) cv_calculaCusto([&] { calculadora().PRecalculaSemCTe(v.chave); });
  }
  // An empty list still goes through the removals above; only the insertions and the final run are
  // skipped.
  if (listadas.isEmpty()) return;

  // The listed keys not stored yet, in the entry's order.
  TConsulta insere(cn);
  insere.setSQL(QStringLiteral("INSERT INTO CHAVENFEVINCULADACTE_NFENTRCMAT (CODIGO, CODEMPRESA, CODFORNEC, NUMERONF, "
                               "CHAVEACESSO, MODELOCHAVE) VALUES (GEN_ID(GEN_CHAVENFEVINCULADACTE, 1), :E, :F, :N, "
                               ":K, '55')"));
  for (const QString& chave : listadas) {
    bool existe = false;
    // Looking at the rows read earlier is enough, since `listadas` holds no key twice.
    for (const TVinculo& v : gravados) existe = existe || v.chave == chave;
    if (existe) continue;
    cv_chaveNota(insere, nota);
    insere.ParamByName(QStringLiteral("K")).setAsString(chave);
    insere.ExecSQL();
  }
  // Runs for the whole list, not just the new links, so it happens even when nothing was inserted.
  cv_calculaCusto([&] { calculadora().PAplicaCTeNasNFe(listadas, nota.numero.right(9)); });
}

} // namespace entmat

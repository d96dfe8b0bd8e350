/*
 * Joins a worked-out DANFE to the layout engine: the design of its variant takes the DANFE's rows
 * per page, callbacks read parameters and rows on demand, and the engine writes the PDF.
 */
#include "UImpressaoDanfe.h"
#include "UDesenhoDanfe.h"

namespace danfe {

relatorio::TLayoutRelatorio FLayoutDanfe(const TDanfe& danfe)
{
  relatorio::TLayoutRelatorio l = FDesenhoDanfe(danfe.variante);
  l.linhasPrimeira = danfe.linhasPrimeira;
  l.linhasSeguintes = danfe.linhasSeguintes;
  return l;
}

relatorio::TDadosLayout FDadosDanfe(const TDanfe& danfe, const QImage& logo)
{
  relatorio::TDadosLayout dados;
  dados.parametro = [&danfe](const QString& nome) { return danfe.parametros.valor(nome); };
  dados.linhas = int(danfe.cdsDet.size());
  dados.campo = [&danfe](int linha, const QString& nome) { return danfe.cdsDet.value(linha).campo(nome); };
  dados.imagem = [logo](const QString&) { return logo; };
  return dados;
}

bool FGravarPdfDanfe(const TDanfe& danfe, const QImage& logo, const QString& arquivo, QString* erro)
{
  // The engine keeps references to both, so they are named locals that live until gravaPdf
  // returns.
  const relatorio::TLayoutRelatorio layout = FLayoutDanfe(danfe);
  const relatorio::TDadosLayout dados = FDadosDanfe(danfe, logo);
  return relatorio::TMotorLayout(layout, dados).gravaPdf(arquivo, erro);
}

} // namespace danfe

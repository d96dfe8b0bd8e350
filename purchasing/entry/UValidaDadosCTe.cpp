#include "purchasing/entry/UValidaDadosCTe.h"
#include "core/sessao/UCidades.h"
#include "core/sessao/UCidadesDao.h"
#include "core/sessao/UEstados.h"
#include "core/sessao/UEstadosDao.h"
#include "core/bd/UConsulta.h"

namespace entmat {

QString FValidaEstadoCTe(TConexaoBanco* conexao, const QString& estado)
{
  const QString uf = estado.trimmed();
  if (uf.isEmpty()) return QString::fromUtf8("O estado não pode ficar em branco.");
  if (!TEstadosDao(conexao).BuscaEstado(uf)) return QString::fromUtf8("Este estado não foi cadastrado.");
  return {};
}

QString FValidaCidadeCTe(TConexaoBanco* conexao, const QString& codCidade, bool origem, const QString& estado)
{
  const QString lado = origem ? QStringLiteral("de origem da CT-e") : QStringLiteral("de destino da CT-e");
  const QString codigo = codCidade.trimmed();
  if (codigo.isEmpty()) return QStringLiteral("A cidade ") + lado + QString::fromUtf8(" não pode ficar em branco.");
  const std::unique_ptr<TCidades> cidade = TCidadesDao(conexao).BuscaCidade(codigo);
  if (!cidade) return QStringLiteral("A cidade ") + lado + QString::fromUtf8(" não foi cadastrado.");
  if (cidade->GetEstado().trimmed() != estado.trimmed())
    return QStringLiteral("A cidade ") + lado + QString::fromUtf8(" não está cadastrado para o estado informado.");
  if (cidade->GetCodmunicipio().trimmed().isEmpty())
    return QStringLiteral("A cidade ") + lado + QString::fromUtf8(" não possui código de município informado.") +
           QStringLiteral("\r") + QString::fromUtf8("Para emissão de CT-e, o código de município é obrigatório.");
  return {};
}

TRecusaDadosCTe FValidaDadosCTe(TConexaoBanco* conexao, const TDadosCTeCab& d)
{
  if (d.modelo.trimmed() != QLatin1String("57")) return {};
  if (QString m = FValidaEstadoCTe(conexao, d.ufOrigem); !m.isEmpty()) return {m, QStringLiteral("edtUFOrigemCTe")};
  if (QString m = FValidaCidadeCTe(conexao, d.cidadeOrigem, true, d.ufOrigem); !m.isEmpty())
    return {m, QStringLiteral("edtCodCidadeOrigemCTe")};
  if (QString m = FValidaEstadoCTe(conexao, d.ufDestino); !m.isEmpty()) return {m, QStringLiteral("edtUFDestinoCTe")};
  if (QString m = FValidaCidadeCTe(conexao, d.cidadeDestino, false, d.ufDestino); !m.isEmpty())
    return {m, QStringLiteral("edtCodCidadeDestinoCTe")};
  if (d.tomador < 0)
    return {QString::fromUtf8("O tomador do serviço não foi informado para a CT-e!\rPara o modelo 57, "
                              "obrigatoriamente deve ser preenchido \ro tomador do serviço."),
            QStringLiteral("cmbTomadorServico")};
  return {};
}

const char* const kAvisoTomadorAlterado =
  "A alteração deste campo \"Tomador Serviço\", terá incidência no cálculo\rdo preço de custo dos produtos nas notas "
  "fiscais vinculadas ao CT-e. ";

TTomadorAlterado FTomadorAlterado(TConexaoBanco* conexao, const QString& numeroNf)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select First 1 AtualizarPC, FormulaPC From ParaFat"));
  q.Open();
  if (q.IsEmpty() || q.Fields(0).AsString().trimmed() != QLatin1String("S") ||
      !q.Fields(1).AsString().contains(QLatin1String("MF_CIFFOB_CTE")))
    return TTomadorAlterado::SemAviso;
  // Every key carried by the CT-e must already name the entry it was given to.
  q.setSQL(QStringLiteral("Select ChaveAcesso, NfEntrc_NumeroNf From ChaveNFeVinculadaCTe_NfEntrcMat\n"
                          " Where NumeroNf = :PNUMERONF"));
  q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(numeroNf.trimmed().right(9));
  q.Open();
  for (; !q.Eof(); q.Next())
    if (q.Fields(1).AsString().trimmed().isEmpty()) return TTomadorAlterado::Interrompe;
  return TTomadorAlterado::Avisa;
}

} // namespace entmat

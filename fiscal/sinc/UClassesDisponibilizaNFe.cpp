#include "fiscal/sinc/UClassesDisponibilizaNFe.h"
#include "core/base/UExcecao.h"

namespace {

[[noreturn]] void recusaDadosSinc(const QString& mensagem) { throw EErro(mensagem); }

// A series that reads as an integer, without leading zeros; any other text as it is.
QString normalizaSerieSinc(const QString& serie)
{
  bool ok = false;
  const int n = serie.toInt(&ok);
  return ok ? QString::number(n) : serie;
}

} // namespace

TDadosNFe::TDadosNFe() { Limpar(); }

void TDadosNFe::Limpar()
{
  m_tipoAmbiente = taHOMOLOGACAO;
  m_tipoNFe = tpNFe;
  m_tipoSincNFe = tsEMISSAO;
  m_dataEmissao = QDateTime();
  m_codEmpresa.clear();
  m_numNF.clear();
  m_serie.clear();
  m_numeroNFSe.clear();
  m_chave.clear();
  m_xml.clear();
  m_xmlCancelamento.clear();
}

void TDadosNFe::SetCodEmpresa(const QString& v)
{
  const QString t = v.trimmed();
  if (t.isEmpty()) recusaDadosSinc(QStringLiteral("O código da empresa da NF não pode ficar em branco!"));
  if (t.size() != 2) recusaDadosSinc(QStringLiteral("O código da empresa da NF deve possuir 2 caracteres!"));
  m_codEmpresa = t;
}

void TDadosNFe::SetNumNF(const QString& v)
{
  const QString t = v.trimmed();
  if (t.isEmpty()) recusaDadosSinc(QStringLiteral("O número da NF não pode ficar em branco!"));
  if (t.size() != 8) recusaDadosSinc(QStringLiteral("O número da NF deve possuir 8 caracteres!"));
  m_numNF = t;
}

void TDadosNFe::SetSerie(const QString& v)
{
  const QString t = v.trimmed();
  if (t.isEmpty()) recusaDadosSinc(QStringLiteral("A série da NF não pode ficar em branco!"));
  const QString serie = normalizaSerieSinc(t);
  bool numerica = false;
  const int n = serie.toInt(&numerica);
  if (m_tipoNFe == tpNFCe) {
    if (!numerica || serie.size() != 2 || n < 10 || n > 79)
      recusaDadosSinc(QStringLiteral("A série da NFC-e deve possuir 2 caracteres entre 10 e 79!"));
  } else if (serie.size() == 2 && serie.at(0) != QLatin1Char('9')) {
    // One character, a series beginning with 9 or three or more characters pass.
    recusaDadosSinc(QStringLiteral("A série da NF deve possuir 1 caracter!"));
  }
  m_serie = serie;
}

void TDadosNFe::SetDataEmissao(const QDateTime& v)
{
  if (v.isNull() || !v.isValid()) recusaDadosSinc(QStringLiteral("A data de emissão não pode ficar em branco!"));
  m_dataEmissao = v;
}

void TDadosNFe::SetNumeroNFSe(const QString& v)
{
  const QString t = v.trimmed();
  if (m_tipoSincNFe != tsCANCELAMENTO && m_tipoNFe == tpNFSe) {
    if (t.isEmpty()) recusaDadosSinc(QStringLiteral("O número da NFS-e não pode ficar em branco!"));
    if (t.size() > 15) recusaDadosSinc(QStringLiteral("O número da NFS-e não pode conter mais de 15 caracteres!"));
  }
  m_numeroNFSe = t;
}

void TDadosNFe::SetChave(const QString& v)
{
  const QString t = v.trimmed();
  if (m_tipoSincNFe != tsCANCELAMENTO) {
    if (t.isEmpty()) recusaDadosSinc(QStringLiteral("A chave da %1 não pode ficar em branco!").arg(FDescricaoTipo()));
    if (t.size() > 44)
      recusaDadosSinc(QStringLiteral("A chave da %1 não pode conter mais de 44 caracteres!").arg(FDescricaoTipo()));
  }
  m_chave = t;
}

void TDadosNFe::SetXML(const QString& v)
{
  const QString t = v.trimmed();
  if (m_tipoSincNFe != tsCANCELAMENTO && t.isEmpty())
    recusaDadosSinc(
      QStringLiteral("O XML do tipo de sincronização da %1 não pode ficar em branco!").arg(FDescricaoTipo()));
  m_xml = t;
}

void TDadosNFe::SetXML_CANCELAMENTO(const QString& v) { m_xmlCancelamento = v.trimmed(); }

bool TDadosNFe::FValidar(bool somenteChaves)
{
  SetTipoAmbiente(m_tipoAmbiente);
  SetTipoNFe(m_tipoNFe);
  SetTipoSincNFe(m_tipoSincNFe);
  SetCodEmpresa(m_codEmpresa);
  SetNumNF(m_numNF);
  SetSerie(m_serie);
  if (somenteChaves) return true;
  SetDataEmissao(m_dataEmissao);
  SetNumeroNFSe(m_numeroNFSe);
  SetChave(m_chave);
  SetXML(m_xml);
  SetXML_CANCELAMENTO(m_xmlCancelamento);
  return true;
}

QString TDadosNFe::FDescricaoTipo() const
{
  return m_tipoNFe == tpNFSe ? QStringLiteral("NFS-e") : QStringLiteral("NF-e");
}

TLoginSinc::TLoginSinc() { Limpar(); }

void TLoginSinc::Limpar()
{
  m_cnpj.clear();
  m_senhaAcesso.clear();
  m_dataMov = QDateTime();
}

void TLoginSinc::SetCNPJ(const QString& v)
{
  const QString t = v.trimmed();
  if (t.isEmpty()) recusaDadosSinc(QStringLiteral("O CNPJ do emissor não pode ficar em branco!"));
  if (t.size() != 14) recusaDadosSinc(QStringLiteral("O CNPJ do emissor deve possuir 14 caracteres!"));
  m_cnpj = t;
}

void TLoginSinc::SetDataMov(const QDateTime& v)
{
  if (v.isNull() || !v.isValid()) recusaDadosSinc(QStringLiteral("A data de movimentação não pode ficar em branco!"));
  m_dataMov = v;
}

void TLoginSinc::SetSenhaAcesso(const QString& v)
{
  const QString t = v.trimmed();
  if (t.isEmpty()) recusaDadosSinc(QStringLiteral("A senha de acesso não pode ficar em branco!"));
  m_senhaAcesso = t;
}

QString TLoginSinc::FGerarSenhaAcesso() const
{
  // Digits at the odd positions of the CNPJ, weighted by their place, mixed
  // with the day and the year of the movement date.
  qint64 soma = 0;
  for (int i = 0; i < m_cnpj.size(); i += 2)
    if (m_cnpj.at(i).isDigit()) soma += qint64(m_cnpj.at(i).digitValue()) * (i + 3);
  const QDate d = m_dataMov.date();
  const qint64 dia = d.isValid() ? d.day() : 0;
  const qint64 ano = d.isValid() ? d.year() : 0;
  return QString::number((soma + 7) * (dia + 11) * 97 + ano * 13);
}

#pragma once
// The DANFE run of an authorised NF-e: the branch's settings and the
// invoice's rows read from the database, the DANFE worked out and drawn,
// then previewed or printed and/or written as <DiretorioXML>/<number>.pdf.
#include "UDanfeDados.h"
#include "ULayoutRelatorio.h"
#include <QImage>

class TConexaoBanco;

namespace danfe {

// Where a drawn DANFE goes when it is printed: the preview ("Visualizar")
// or the printer, as many copies as asked. Tests put their own in place.
class TSaidaDanfe {
public:
  virtual ~TSaidaDanfe() = default;
  virtual void visualizar(const relatorio::TMotorLayout& motor, const QString& titulo);
  virtual void imprimir(const relatorio::TMotorLayout& motor, const QString& titulo, int copias);
  // The one in use (the preview and printer of the system unless replaced).
  static TSaidaDanfe* atual();
  // Replaces it (null: back to the system's); the caller keeps ownership.
  static void definir(TSaidaDanfe* saida);
};

// The settings and invoice rows a DANFE takes (branch, number and series of
// the invoice; the logged branch for the settings kept per logged branch).
TContextoDanfe FLerContextoDanfe(TConexaoBanco* conexao, const QString& codEmpresaLogada, const QString& codEmpresa,
                                 const QString& numNf, const QString& serie);
// PARANFE.LOGOTIPO of the branch (null image when none or unreadable).
QImage FLogoDanfe(TConexaoBanco* conexao, const QString& codEmpresa);
// The PDF's path: the branch's PARANFE.DIRETORIOXML and the eight characters
// in front of ".xml" in the NF-e file's name.
QString FArquivoPdfDanfeXml(TConexaoBanco* conexao, const QString& codEmpresa, const QString& arquivoXml);
// The PDF of the DANF<number>.xml file written for the NF number.
QString FArquivoPdfDanfe(TConexaoBanco* conexao, const QString& codEmpresa, const QString& numNf);

// The DANFE of the NF-e file: printed (preview, or direct with copies when
// PARANFE.IMPDANFEDIRETO is "S" or `direto`) when `imprimir`, and written as
// PDF when PARANFE.ENVIOPDF is "S" (named from the XML file). Fails with EErro "Ocorreu um erro durante
// a emissão do DANFE:\r" + the cause.
bool FEmitirDanfe(TConexaoBanco* conexao, const QString& codEmpresaLogada, const QString& arquivoXml,
                  const QString& codEmpresa, const QString& numNf, const QString& serie, bool imprimir, bool ajuste,
                  bool direto, int copias);

} // namespace danfe
